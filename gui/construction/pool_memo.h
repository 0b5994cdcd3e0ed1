#pragma once
// A plain-text memo for texts of up to millions of short lines. It keeps the text in one buffer
// with a small reference per line and paints only the lines in view, so a full pool of 1,594,323
// lines is filled in one go and shown at once, where a general text document would freeze the
// window for seconds. Editing works as in a plain text field: caret, selection by keys and mouse,
// typing, line breaks, deleting, cut, copy and paste; an edited line is kept on its own.

#include <QAbstractScrollArea>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::gui {

class PoolMemo : public QAbstractScrollArea {
    Q_OBJECT
  public:
    struct Position {
        int line = 0;
        int column = 0;  // in UTF-16 code units of the line
        friend bool operator==(const Position&, const Position&) = default;
    };

    explicit PoolMemo(QWidget* parent = nullptr);

    // The text in UTF-8, split at CR LF, LF or CR; a line break at the very end starts no further
    // line. The caret goes to the start.
    void setText(std::string utf8);
    void clear();
    // The lines joined by "\n".
    std::string text() const;
    int lineCount() const { return static_cast<int>(lines_.size()); }
    std::string_view line(int index) const;
    bool isEmpty() const { return lines_.size() == 1 && line(0).empty(); }

    Position cursorPosition() const { return caret_; }
    void setCursorPosition(Position position, bool keepAnchor = false);
    bool hasSelection() const { return caret_ != anchor_; }
    QString selectedText() const;
    void selectAll();
    // Replaces the selection; "\n" (or CR LF, CR) in the text breaks the line.
    void insertText(const QString& text);
    void copy() const;
    void cut();
    void paste();

  signals:
    void textChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    QString lineText(int index) const;
    int lineLength(int index) const;
    void setLineText(int index, const QString& text);
    std::pair<Position, Position> orderedSelection() const;
    void removeSelection();
    void edited();
    void updateScrollBars();
    void ensureCaretVisible();
    Position positionAt(const QPoint& point) const;
    Position clamped(Position p) const;
    int lineHeight() const;
    int visibleLines() const;
    int xOf(const QString& text, int column) const;

    // A line is a piece of the buffer, or, once edited, a string of its own.
    struct LineRef {
        std::uint32_t start = 0;  // offset in the buffer, or index of the edited line
        std::uint32_t size = 0;   // with kEdited set: an edited line
    };
    static constexpr std::uint32_t kEdited = 0x80000000u;

    std::string buffer_;
    std::vector<std::string> edited_;
    std::vector<LineRef> lines_{LineRef{}};
    Position caret_, anchor_;
    int widestLine_ = 0;  // in characters
};

}  // namespace velmora::gui
