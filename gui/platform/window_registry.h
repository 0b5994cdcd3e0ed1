#pragma once
// One instance per window, created at start or on first use and reachable by name from every
// other window. Opening a window restores it from minimised state, shows it and raises it.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace velmora::gui {

class ToolWindow;

class WindowRegistry {
  public:
    using Factory = std::function<ToolWindow*()>;

    ~WindowRegistry();

    // Makes a window available; its factory creates and initialises it.
    void add(const QString& name, Factory factory);
    bool available(const QString& name) const;
    ToolWindow* find(const QString& name) const;  // the existing instance, or null
    ToolWindow* instance(const QString& name);    // created when missing; null when not available
    ToolWindow* open(const QString& name);        // restore + show + raise
    QStringList names() const;

  private:
    static QString key(const QString& name) { return name.toLower(); }
    std::map<QString, Factory> factories_;
    std::map<QString, QPointer<ToolWindow>> windows_;
    std::map<QString, QString> displayNames_;
};

}  // namespace velmora::gui
