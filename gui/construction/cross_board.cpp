#include "gui/construction/cross_board.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace velmora::gui {

namespace {
constexpr int kMarkSize = 17;
}

CrossBoard::CrossBoard(QWidget* parent, const QString& name, std::function<void(int x, int y)> pressed)
    : QWidget(parent), pressed_(std::move(pressed)) {
    setObjectName(name);
    setFixedSize(160, 342);
    QFont f(QStringLiteral("Arial Rounded MT Bold"), 12);
    f.setBold(true);
    for (int g = 1; g <= kGames; ++g)
        for (int c = 1; c <= 5; ++c) {
            auto* l = new QLabel(QStringLiteral("X"), this);
            l->setObjectName(QStringLiteral("VKreuz%1").arg(10 * g + c));
            l->setFont(f);
            l->setStyleSheet(QStringLiteral("color: blue;"));
            l->setAlignment(Qt::AlignCenter);
            l->setGeometry(kColumnX[static_cast<std::size_t>(c - 1)], kGameY[static_cast<std::size_t>(g - 1)],
                           kMarkSize, kMarkSize);
            // A press on a mark is a press on the board at that place.
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            l->hide();
            marks_[static_cast<std::size_t>(g - 1)][static_cast<std::size_t>(c - 1)] = l;
        }
}

void CrossBoard::setMark(int game, int column, bool shown) {
    marks_[static_cast<std::size_t>(game - 1)][static_cast<std::size_t>(column - 1)]->setVisible(shown);
}

bool CrossBoard::mark(int game, int column) const {
    return !marks_[static_cast<std::size_t>(game - 1)][static_cast<std::size_t>(column - 1)]->isHidden();
}

void CrossBoard::mousePressEvent(QMouseEvent* event) {
    if (pressed_) pressed_(event->position().toPoint().x(), event->position().toPoint().y());
}

void CrossBoard::paintEvent(QPaintEvent*) {
    // A pool slip: red print on light paper, a band per game with its number, a box per outcome
    // with the outcome printed faintly inside, and apart from them the two columns the program
    // marks for a two-way and a three-way game.
    static const QColor paper(0xFF, 0xF8, 0xEC), band(0xFC, 0xE8, 0xE4), print(0xC8, 0x32, 0x32),
        faint(0xEC, 0xB4, 0xB4);
    static const char* const kBoxTexts[5] = {"1", "0", "2", "ZW", "DW"};
    QPainter p(this);
    p.fillRect(rect(), paper);
    p.setPen(print);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont small = font();
    small.setPixelSize(9);
    QFont number = font();
    number.setPixelSize(11);
    number.setBold(true);
    for (int g = 0; g < kGames; ++g) {
        const int y = kGameY[static_cast<std::size_t>(g)];
        if (g % 2 == 0) p.fillRect(QRect(1, y - 4, width() - 2, 25), band);
        p.setFont(number);
        p.setPen(print);
        p.drawText(QRect(2, y, 26, kMarkSize), Qt::AlignRight | Qt::AlignVCenter, QString::number(g + 1));
        for (int c = 0; c < 5; ++c) {
            const QRect box(kColumnX[static_cast<std::size_t>(c)] - 1, y - 1, kMarkSize, kMarkSize);
            p.fillRect(box, Qt::white);
            p.setPen(print);
            p.drawRect(box);
            p.setFont(small);
            p.setPen(faint);
            p.drawText(box, Qt::AlignCenter, QString::fromLatin1(kBoxTexts[c]));
        }
    }
    p.setPen(print);
    p.drawLine(102, 4, 102, height() - 5);
}

}  // namespace velmora::gui
