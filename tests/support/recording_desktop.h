#pragma once
// The desktop for tests: records the addresses and files it is asked to open and the calculator
// starts, and succeeds or fails as told.

#include <QString>
#include <QStringList>
#include <QUrl>

#include "gui/platform/desktop.h"

namespace velmora::test_support {

class RecordingDesktop final : public gui::Desktop {
  public:
    bool openUrl(const QUrl& url) override {
        urls.append(url.toString());
        return succeed;
    }
    bool openFile(const QString& path) override {
        files.append(path);
        return succeed;
    }
    bool startCalculator() override {
        ++calculatorStarts;
        return succeed;
    }
    bool succeed = true;
    QStringList urls, files;
    int calculatorStarts = 0;
};

}  // namespace velmora::test_support
