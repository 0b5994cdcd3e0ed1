#pragma once
// A plain-text memo for texts of up to millions of short lines. It keeps the lines apart and
// paints only those in view, so a full pool of 1,594,323 lines is filled in one go and shown at
// once, where a general text document would freeze the window for seconds. Editing works as in a
// plain text field: caret, selection by keys and mouse, typing, line breaks, deleting, cut, copy
// and paste.

#include <QAbstractScrollArea>
#include <QString>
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

    // Lines in UTF-8, without line breaks. The caret goes to the start.
    void setLines(std::vector<std::string> lines);
    // Splits at CR LF, LF or CR; a line break at the very end starts no further line.
    void setText(std::string_view utf8);
    void clear();
    // The lines joined by "\n".
    std::string text() const;
    const std::vector<std::string>& lines() const { return lines_; }
    bool isEmpty() const { return lines_.size() == 1 && lines_.front().empty(); }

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
    QString lineText(int line) const;
    int lineLength(int line) const;
    void setLineText(int line, const QString& text);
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

    std::vector<std::string> lines_{std::string()};
    Position caret_, anchor_;
    int widestLine_ = 0;  // in characters
};

}  // namespace velmora::gui
