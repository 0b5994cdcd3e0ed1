#pragma once
// The controls of the workbench's page "ABC-Grundtipp": how many games of each row take their A,
// B and C outcome, "Alle Tippzeichen vertreten", the privileged outcomes as bankers, and
// "Tippreihen bilden", whose rows go into the page's grid G1.

#include <QWidget>

#include "engine/io/file_io.h"
#include "gui/platform/context.h"

class QCheckBox;
class QLabel;
class QSpinBox;

namespace velmora::gui {

class TFOptimier;

class TFfrABC : public QWidget {
    Q_OBJECT
  public:
    TFfrABC(Context& context, TFOptimier& bench, QWidget* parent);

    void BABCbildenClick();  // "Tippreihen bilden"
    void readSettings();
    IoResult writeSettings() const;

  private:
    void showSum();

    Context& ctx_;
    TFOptimier& bench_;
    QSpinBox* upDown1_ = nullptr;
    QSpinBox* upDown2_ = nullptr;
    QSpinBox* upDown3_ = nullptr;
    QLabel* sum_ = nullptr;
    QCheckBox* cbAlle_ = nullptr;
    QCheckBox* cbAlsBank_ = nullptr;
};

}  // namespace velmora::gui
