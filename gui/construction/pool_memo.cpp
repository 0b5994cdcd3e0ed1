#include "gui/construction/pool_memo.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cstring>

namespace velmora::gui {

namespace {
constexpr int kMargin = 3;

bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QStringList splitLines(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}
}  // namespace

PoolMemo::PoolMemo(QWidget* parent) : QAbstractScrollArea(parent) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    updateScrollBars();
}

void PoolMemo::setText(std::string utf8) {
    buffer_ = std::move(utf8);
    edited_.clear();
    lines_.clear();
    widestLine_ = 0;
    const std::size_t n = buffer_.size();
    const char* data = buffer_.data();
    if (buffer_.find('\r') == std::string::npos) {
        // The common case, and the one of a pool: LF only, found with memchr.
        lines_.reserve(static_cast<std::size_t>(std::count(data, data + n, '\n')) + 1);
        std::size_t start = 0;
        while (start < n) {
            const void* hit = std::memchr(data + start, '\n', n - start);
            const std::size_t end = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - data) : n;
            lines_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start)});
            widestLine_ = std::max(widestLine_, static_cast<int>(end - start));
            start = end + 1;
        }
    } else {
        std::size_t start = 0;
        while (start < n) {
            std::size_t end = start;
            while (end < n && data[end] != '\n' && data[end] != '\r') ++end;
            lines_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start)});
            widestLine_ = std::max(widestLine_, static_cast<int>(end - start));
            if (end == n) break;
            start = end + (data[end] == '\r' && end + 1 < n && data[end + 1] == '\n' ? 2 : 1);
        }
    }
    if (lines_.empty()) lines_.push_back({});
    caret_ = anchor_ = {};
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
    emit textChanged();
}

void PoolMemo::clear() {
    setText({});
}

std::string_view PoolMemo::line(int index) const {
    const LineRef& r = lines_[static_cast<std::size_t>(index)];
    if (r.size & kEdited) return edited_[r.start];
    return std::string_view(buffer_).substr(r.start, r.size);
}

std::string PoolMemo::text() const {
    std::size_t size = lines_.size() - 1;
    for (int i = 0; i < lineCount(); ++i) size += line(i).size();
    std::string out;
    out.reserve(size);
    for (int i = 0; i < lineCount(); ++i) {
        if (i > 0) out += '\n';
        out += line(i);
    }
    return out;
}

QString PoolMemo::lineText(int index) const {
    const std::string_view l = line(index);
    return QString::fromUtf8(l.data(), static_cast<qsizetype>(l.size()));
}

int PoolMemo::lineLength(int index) const {
    const std::string_view l = line(index);
    return isAscii(l) ? static_cast<int>(l.size()) : static_cast<int>(lineText(index).size());
}

void PoolMemo::setLineText(int index, const QString& text) {
    LineRef& r = lines_[static_cast<std::size_t>(index)];
    if (r.size & kEdited) {
        edited_[r.start] = text.toStdString();
    } else {
        r = {static_cast<std::uint32_t>(edited_.size()), kEdited};
        edited_.push_back(text.toStdString());
    }
    widestLine_ = std::max(widestLine_, static_cast<int>(text.size()));
}

PoolMemo::Position PoolMemo::clamped(Position p) const {
    p.line = std::clamp(p.line, 0, static_cast<int>(lines_.size()) - 1);
    p.column = std::clamp(p.column, 0, lineLength(p.line));
    return p;
}

void PoolMemo::setCursorPosition(Position position, bool keepAnchor) {
    caret_ = clamped(position);
    if (!keepAnchor) anchor_ = caret_;
    ensureCaretVisible();
    viewport()->update();
}

std::pair<PoolMemo::Position, PoolMemo::Position> PoolMemo::orderedSelection() const {
    const bool caretFirst =
        caret_.line < anchor_.line || (caret_.line == anchor_.line && caret_.column < anchor_.column);
    return caretFirst ? std::pair{caret_, anchor_} : std::pair{anchor_, caret_};
}

QString PoolMemo::selectedText() const {
    const auto [a, b] = orderedSelection();
    if (a == b) return {};
    if (a.line == b.line) return lineText(a.line).mid(a.column, b.column - a.column);
    QString out = lineText(a.line).mid(a.column);
    for (int l = a.line + 1; l < b.line; ++l) out += QLatin1Char('\n') + lineText(l);
    out += QLatin1Char('\n') + lineText(b.line).left(b.column);
    return out;
}

void PoolMemo::selectAll() {
    anchor_ = {};
    const int last = static_cast<int>(lines_.size()) - 1;
    caret_ = {last, lineLength(last)};
    viewport()->update();
}

void PoolMemo::removeSelection() {
    const auto [a, b] = orderedSelection();
    if (a == b) return;
    const QString joined = lineText(a.line).left(a.column) + lineText(b.line).mid(b.column);
    lines_.erase(lines_.begin() + a.line + 1, lines_.begin() + b.line + 1);
    setLineText(a.line, joined);
    caret_ = anchor_ = a;
}

void PoolMemo::insertText(const QString& text) {
    removeSelection();
    const QStringList parts = splitLines(text);
    const QString current = lineText(caret_.line);
    const QString head = current.left(caret_.column), tail = current.mid(caret_.column);
    if (parts.size() == 1) {
        setLineText(caret_.line, head + parts.front() + tail);
        caret_.column += static_cast<int>(parts.front().size());
    } else {
        setLineText(caret_.line, head + parts.front());
        std::vector<LineRef> inserted;
        inserted.reserve(static_cast<std::size_t>(parts.size() - 1));
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QString line = i + 1 == parts.size() ? parts[i] + tail : parts[i];
            inserted.push_back({static_cast<std::uint32_t>(edited_.size()), kEdited});
            edited_.push_back(line.toStdString());
            widestLine_ = std::max(widestLine_, static_cast<int>(line.size()));
        }
        lines_.insert(lines_.begin() + caret_.line + 1, inserted.begin(), inserted.end());
        caret_ = {caret_.line + static_cast<int>(parts.size()) - 1, static_cast<int>(parts.back().size())};
    }
    anchor_ = caret_;
    edited();
}

void PoolMemo::copy() const {
    if (hasSelection()) QApplication::clipboard()->setText(selectedText());
}

void PoolMemo::cut() {
    if (!hasSelection()) return;
    copy();
    removeSelection();
    edited();
}

void PoolMemo::paste() {
    const QString text = QApplication::clipboard()->text();
    if (!text.isEmpty()) insertText(text);
}

void PoolMemo::edited() {
    updateScrollBars();
    ensureCaretVisible();
    viewport()->update();
    emit textChanged();
}

int PoolMemo::lineHeight() const {
    return std::max(1, fontMetrics().lineSpacing());
}

int PoolMemo::visibleLines() const {
    return std::max(1, viewport()->height() / lineHeight());
}

int PoolMemo::xOf(const QString& text, int column) const {
    return kMargin + fontMetrics().horizontalAdvance(text.left(column)) - horizontalScrollBar()->value();
}

void PoolMemo::updateScrollBars() {
    const int n = static_cast<int>(lines_.size());
    const int page = visibleLines();
    verticalScrollBar()->setRange(0, std::max(0, n - page));
    verticalScrollBar()->setPageStep(page);
    verticalScrollBar()->setSingleStep(1);
    const int width = 2 * kMargin + widestLine_ * fontMetrics().horizontalAdvance(QLatin1Char('0'));
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(fontMetrics().horizontalAdvance(QLatin1Char('0')));
}

void PoolMemo::ensureCaretVisible() {
    QScrollBar* v = verticalScrollBar();
    if (caret_.line < v->value())
        v->setValue(caret_.line);
    else if (caret_.line >= v->value() + visibleLines())
        v->setValue(caret_.line - visibleLines() + 1);
    QScrollBar* h = horizontalScrollBar();
    const int x = xOf(lineText(caret_.line), caret_.column) + h->value();
    if (x - kMargin < h->value())
        h->setValue(x - kMargin);
    else if (x + kMargin > h->value() + viewport()->width())
        h->setValue(x + kMargin - viewport()->width());
}

PoolMemo::Position PoolMemo::positionAt(const QPoint& point) const {
    const int line = verticalScrollBar()->value() + (point.y() >= 0 ? point.y() / lineHeight() : -1);
    Position p = clamped({line, 0});
    const QString text = lineText(p.line);
    const int x = point.x() - kMargin + horizontalScrollBar()->value();
    int acc = 0;
    for (int c = 0; c < text.size(); ++c) {
        const int w = fontMetrics().horizontalAdvance(text[c]);
        if (x < acc + w / 2) {
            p.column = c;
            return p;
        }
        acc += w;
    }
    p.column = static_cast<int>(text.size());
    return p;
}

void PoolMemo::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), palette().base());
    const int lh = lineHeight();
    const int first = verticalScrollBar()->value();
    const int last = std::min(static_cast<int>(lines_.size()), first + visibleLines() + 1);
    const auto [a, b] = orderedSelection();
    const QFontMetrics fm = fontMetrics();
    for (int i = first; i < last; ++i) {
        const QString text = lineText(i);
        const int y = (i - first) * lh;
        if (a != b && i >= a.line && i <= b.line) {
            const int s = i == a.line ? a.column : 0;
            const int e = i == b.line ? b.column : static_cast<int>(text.size());
            int right = xOf(text, e);
            if (i < b.line) right += fm.horizontalAdvance(QLatin1Char(' '));  // the selected line break
            p.fillRect(QRect(QPoint(xOf(text, s), y), QPoint(right - 1, y + lh - 1)), palette().highlight());
        }
        p.setPen(palette().text().color());
        p.drawText(QPoint(xOf(text, 0), y + fm.ascent()), text);
        if (a != b && i >= a.line && i <= b.line) {
            // Selected characters in the highlighted text colour.
            const int s = i == a.line ? a.column : 0;
            const int e = i == b.line ? b.column : static_cast<int>(text.size());
            p.setPen(palette().highlightedText().color());
            p.drawText(QPoint(xOf(text, s), y + fm.ascent()), text.mid(s, e - s));
        }
        if (i == caret_.line && hasFocus()) {
            const int x = xOf(text, caret_.column);
            p.fillRect(QRect(x, y, 1, lh), palette().text());
        }
    }
}

void PoolMemo::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::SelectAll) return selectAll();
    if (event == QKeySequence::Copy) return copy();
    if (event == QKeySequence::Cut) return cut();
    if (event == QKeySequence::Paste) return paste();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int lastLine = static_cast<int>(lines_.size()) - 1;
    Position to = caret_;
    switch (event->key()) {
        case Qt::Key_Left:
            if (!shift && hasSelection())
                to = orderedSelection().first;
            else if (to.column > 0)
                --to.column;
            else if (to.line > 0)
                to = {to.line - 1, lineLength(to.line - 1)};
            return setCursorPosition(to, shift);
        case Qt::Key_Right:
            if (!shift && hasSelection())
                to = orderedSelection().second;
            else if (to.column < lineLength(to.line))
                ++to.column;
            else if (to.line < lastLine)
                to = {to.line + 1, 0};
            return setCursorPosition(to, shift);
        case Qt::Key_Up:
            return setCursorPosition({to.line - 1, to.column}, shift);
        case Qt::Key_Down:
            return setCursorPosition({to.line + 1, to.column}, shift);
        case Qt::Key_PageUp:
            return setCursorPosition({to.line - visibleLines(), to.column}, shift);
        case Qt::Key_PageDown:
            return setCursorPosition({to.line + visibleLines(), to.column}, shift);
        case Qt::Key_Home:
            return setCursorPosition(ctrl ? Position{0, 0} : Position{to.line, 0}, shift);
        case Qt::Key_End:
            return setCursorPosition(
                ctrl ? Position{lastLine, lineLength(lastLine)} : Position{to.line, lineLength(to.line)},
                shift);
        case Qt::Key_Backspace:
            if (!hasSelection()) {
                if (to.column > 0)
                    anchor_ = {to.line, to.column - 1};
                else if (to.line > 0)
                    anchor_ = {to.line - 1, lineLength(to.line - 1)};
                else
                    return;
            }
            removeSelection();
            return edited();
        case Qt::Key_Delete:
            if (!hasSelection()) {
                if (to.column < lineLength(to.line))
                    anchor_ = {to.line, to.column + 1};
                else if (to.line < lastLine)
                    anchor_ = {to.line + 1, 0};
                else
                    return;
            }
            removeSelection();
            return edited();
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return insertText(QStringLiteral("\n"));
        default:
            break;
    }
    const QString text = event->text();
    if (!ctrl && !text.isEmpty() && text.front().isPrint()) return insertText(text);
    QAbstractScrollArea::keyPressEvent(event);
}

void PoolMemo::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    setCursorPosition(positionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void PoolMemo::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) setCursorPosition(positionAt(event->position().toPoint()), true);
}

void PoolMemo::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PoolMemo::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void PoolMemo::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void PoolMemo::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Ausschneiden"), this, &PoolMemo::cut)->setEnabled(hasSelection());
    menu.addAction(QStringLiteral("Kopieren"), this, &PoolMemo::copy)->setEnabled(hasSelection());
    menu.addAction(QStringLiteral("Einfügen"), this, &PoolMemo::paste)
        ->setEnabled(!QApplication::clipboard()->text().isEmpty());
    menu.addSeparator();
    menu.addAction(QStringLiteral("Alles markieren"), this, &PoolMemo::selectAll);
    menu.exec(event->globalPos());
}

void PoolMemo::scrollContentsBy(int, int) {
    viewport()->update();
}

}  // namespace velmora::gui
