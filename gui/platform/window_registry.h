#pragma once
// One instance per window, created at start or on first use. Windows find each other by type:
// every window class holds its registry name once, as `static constexpr const char* kName`, and
// `get<W>()` creates it on first use, `find<W>()` gives it only when it exists, `open<W>()` restores,
// shows and raises it. The lookups by name serve the tables of targets (menu, navigation frame,
// start and close orders), which also lead to windows the program does not have yet.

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

    template <typename W>
    static QString nameOf() {
        return QString::fromLatin1(W::kName);
    }

    // Makes window W available; its factory creates and initialises it.
    template <typename W>
    void add(Factory factory) {
        add(nameOf<W>(), std::move(factory));
    }
    template <typename W>
    bool available() const {
        return available(nameOf<W>());
    }
    // The existing instance, or null when it was not created yet.
    template <typename W>
    W* find() const {
        return qobject_cast<W*>(find(nameOf<W>()));
    }
    // The instance, created on first use; null when the window is not available.
    template <typename W>
    W* get() {
        return qobject_cast<W*>(instance(nameOf<W>()));
    }
    // Restore + show + raise.
    template <typename W>
    W* open() {
        return qobject_cast<W*>(open(nameOf<W>()));
    }

    // The same by registry name; names compare without regard to case.
    void add(const QString& name, Factory factory);
    bool available(const QString& name) const;
    ToolWindow* find(const QString& name) const;
    ToolWindow* instance(const QString& name);
    ToolWindow* open(const QString& name);
    QStringList names() const;

  private:
    static QString key(const QString& name) { return name.toLower(); }
    std::map<QString, Factory> factories_;
    std::map<QString, QPointer<ToolWindow>> windows_;
    std::map<QString, QString> displayNames_;
};

}  // namespace velmora::gui
