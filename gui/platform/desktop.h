#pragma once
// The desktop around the program: the default applications for addresses and files, and the
// calculator. Tests install a recording implementation of their own.

#include <QString>
#include <QStringList>
#include <QUrl>

namespace velmora::gui {

class Desktop {
  public:
    virtual ~Desktop() = default;
    virtual bool openUrl(const QUrl& url) = 0;       // web pages and mail addresses
    virtual bool openFile(const QString& path) = 0;  // with the default application
    virtual bool startCalculator() = 0;
};

class SystemDesktop final : public Desktop {
  public:
    bool openUrl(const QUrl& url) override;
    bool openFile(const QString& path) override;
    bool startCalculator() override;
};

}  // namespace velmora::gui
