#pragma once
// Program-wide changes as Qt signals. The shell owns the one notifier and hands it to every window
// in the Context; a window that reacts to a change connects to the signal in its constructor, a
// window that makes the change emits it. No window needs to know who listens.

#include <QObject>
#include <QString>

#include "engine/model/row.h"

namespace velmora::gui {

class Notifier : public QObject {
    Q_OBJECT
  signals:
    // The program's current matchday (AppState::aktSpieltag, its class masks rebuilt) was read
    // from `file`.
    void matchdayLoaded(const QString& file);
    // The class masks and counts (AppState::classMasks, classCounts) were set from the grades
    // the matchday editor shows.
    void classMasksWritten();
    // The outcomes the structure in hand excludes (the special filters mark their cells).
    void excludedOutcomesChanged(velmora::TErg excluded);
    // The imported base-tip systems (AppState::impSys) were read anew from "Systeme".
    void importedSystemsChanged();
};

}  // namespace velmora::gui
