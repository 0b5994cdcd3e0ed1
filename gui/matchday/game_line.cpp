#include "gui/matchday/game_line.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QRegularExpressionValidator>

#include "engine/model/coding.h"
#include "engine/model/numbers.h"
#include "gui/platform/colour.h"

namespace velmora::gui {

namespace {
QLineEdit* field(QWidget* parent, const QString& name, int width, const QString& pattern = {}) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(width);
    if (!pattern.isEmpty()) e->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), e));
    return e;
}

void paintField(QLineEdit* e, const QColor& background, const QColor& text) {
    e->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: %2; }").arg(background.name(), text.name()));
}
}  // namespace

TFfrspVerw::TFfrspVerw(int game, QWidget* parent) : QWidget(parent), game_(game) {
    setObjectName(QStringLiteral("frspi") + QString::number(game));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    LNr = new QLabel(QString::number(game), this);
    LNr->setObjectName(QStringLiteral("LNr"));
    LNr->setFixedWidth(20);
    LNr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    eTeam1 = field(this, QStringLiteral("eTeam1"), 120);
    eTeam2 = field(this, QStringLiteral("eTeam2"), 120);
    eTeam1->setMaxLength(30);
    eTeam2->setMaxLength(30);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setFixedWidth(90);
    LWTag = field(this, QStringLiteral("LWTag"), 28);
    LWTag->setText(QStringLiteral("Sa"));
    eZeit = field(this, QStringLiteral("eZeit"), 44);
    eZeit->setText(QStringLiteral("15:30"));
    h->addWidget(LNr);
    h->addWidget(eTeam1);
    h->addWidget(eTeam2);
    h->addWidget(Combo1);
    h->addWidget(LWTag);
    h->addWidget(eZeit);
    h->addSpacing(6);
    for (int k = 0; k < 3; ++k) {
        eProz[k] = field(this, QStringLiteral("eProz%1").arg(k + 1), 46, QStringLiteral("[0-9,]*"));
        eProz[k]->setAlignment(Qt::AlignRight);
        h->addWidget(eProz[k]);
    }
    h->addSpacing(6);
    for (int k = 0; k < 3; ++k) {
        eTend[k] = field(this, QStringLiteral("eTend%1").arg(k + 1), 22, QStringLiteral("[A-Da-d]?"));
        eTend[k]->setAlignment(Qt::AlignCenter);
        QLineEdit* e = eTend[k];
        connect(e, &QLineEdit::textChanged, this, [this, e](const QString& t) {
            if (t != t.toUpper()) e->setText(t.toUpper());
            styleGrade(e);
        });
        h->addWidget(e);
    }
    h->addSpacing(6);
    for (int k = 0; k < 3; ++k) {
        eRang[k] = field(this, QStringLiteral("eRang%1").arg(k + 1), 26, QStringLiteral("[0-9]{0,2}"));
        eRang[k]->setAlignment(Qt::AlignCenter);
        QLineEdit* e = eRang[k];
        connect(e, &QLineEdit::textChanged, this, [e](const QString& t) {
            const int rank = t.toInt();
            if (rank >= 1 && rank <= 39)
                paintField(e, toQColor(rankColour(rank)), toQColor(rankTextColour(rank)));
            else
                paintField(e, Qt::white, Qt::black);
        });
        h->addWidget(e);
    }
    h->addSpacing(6);
    eTor1 = field(this, QStringLiteral("eTor1"), 26, QStringLiteral("[0-9]*"));
    eTor2 = field(this, QStringLiteral("eTor2"), 26, QStringLiteral("[0-9]*"));
    eTor1->setProperty("Tag", 100 * game + 1);
    eTor2->setProperty("Tag", 100 * game + 2);
    eTor1->setText(QStringLiteral("0"));
    eTor2->setText(QStringLiteral("0"));
    cbErs = new QCheckBox(QStringLiteral("E"), this);
    cbErs->setObjectName(QStringLiteral("cbErs"));
    eErg = field(this, QStringLiteral("eErg"), 22, QStringLiteral("[0-2]?"));
    eErg->setAlignment(Qt::AlignCenter);
    eErg->setText(QStringLiteral("0"));
    h->addWidget(eTor1);
    h->addWidget(new QLabel(QStringLiteral(":"), this));
    h->addWidget(eTor2);
    h->addWidget(cbErs);
    h->addWidget(eErg);
    h->addStretch(1);

    connect(eTor1, &QLineEdit::textChanged, this, &TFfrspVerw::goalsChanged);
    connect(eTor2, &QLineEdit::textChanged, this, &TFfrspVerw::goalsChanged);
    connect(cbErs, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) return;
        eTor1->setText(QStringLiteral("E"));
        eTor2->setText(QStringLiteral("E"));
    });
    connect(eErg, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.size() == 1 && onResult) onResult(game_, t[0]);
    });
    connect(Combo1, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        if (onLeague) onLeague(game_, index);
    });
    connect(LWTag, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (onWeekday) onWeekday(game_, t);
    });
}

void TFfrspVerw::goalsChanged() {
    const char r = resultOfGoals(eTor1->text().toStdString(), eTor2->text().toStdString());
    eErg->setText(QString(QChar::fromLatin1(r)));
    if (onResult) onResult(game_, QChar::fromLatin1(r));
}

void TFfrspVerw::styleGrade(QLineEdit* e) {
    const int grade = readGradeLetter(e->text().toStdString());
    if (grade >= 1)
        paintField(e, toQColor(gradeColour(grade)), toQColor(gradeTextColour(grade)));
    else
        paintField(e, Qt::white, Qt::black);
}

void TFfrspVerw::setGrade(int position, int grade) {
    eTend[static_cast<std::size_t>(position - 1)]->setText(QString::fromStdString(gradeLetter(grade)));
}

void TFfrspVerw::setRank(int position, int rank) {
    eRang[static_cast<std::size_t>(position - 1)]->setText(rank > 0 ? QString::number(rank) : QString());
}

void TFfrspVerw::colourResult(bool final) {
    const int pos = positionOfChar(eErg->text().isEmpty() ? ' ' : eErg->text()[0].toLatin1());
    if (final && pos > 0) {
        const int grade = readGradeLetter(eTend[static_cast<std::size_t>(pos - 1)]->text().toStdString());
        if (grade >= 1) {
            paintField(eErg, toQColor(gradeColour(grade)), toQColor(gradeTextColour(grade)));
            return;
        }
        paintField(eErg, Qt::white, Qt::black);
        return;
    }
    paintField(eErg, palette().color(QPalette::Disabled, QPalette::WindowText), Qt::white);
}

MatchdayGameFields TFfrspVerw::fields() const {
    MatchdayGameFields f;
    f.team1 = eTeam1->text().toStdString();
    f.team2 = eTeam2->text().toStdString();
    f.league = Combo1->count() > 0 ? Combo1->currentIndex() : -1;
    f.weekday = LWTag->text().toStdString();
    f.time = eZeit->text().toStdString();
    for (int k = 0; k < 3; ++k) {
        f.percent[k] = eProz[k]->text().toStdString();
        f.grade[k] = eTend[k]->text().toStdString();
        f.rank[k] = eRang[k]->text().toStdString();
    }
    f.goals1 = eTor1->text().toStdString();
    f.goals2 = eTor2->text().toStdString();
    f.substitute = cbErs->isChecked();
    f.result = eErg->text().toStdString();
    return f;
}

void TFfrspVerw::clearLine() {
    eTeam1->clear();
    eTeam2->clear();
    for (int k = 0; k < 3; ++k) {
        eProz[k]->clear();
        eTend[k]->clear();
        eRang[k]->clear();
    }
    {
        const QSignalBlocker b1(eTor1), b2(eTor2);
        eTor1->setText(QStringLiteral("0"));
        eTor2->setText(QStringLiteral("0"));
    }
    {
        const QSignalBlocker b(cbErs);
        cbErs->setChecked(false);
    }
    eErg->setText(QStringLiteral("0"));
    eErg->setStyleSheet({});
}

GameLineHeader::GameLineHeader(const TFfrspVerw* line, QWidget* parent) : QWidget(parent), line_(line) {
    setObjectName(QStringLiteral("PKopf"));
    QFont f = font();
    f.setPointSize(std::max(7, f.pointSize() - 1));
    setFont(f);
    // The captions follow the fields when these move or change their width.
    for (QWidget* w : line->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->installEventFilter(this);
}

QSize GameLineHeader::sizeHint() const {
    return {line_->sizeHint().width(), 2 * fontMetrics().height() + 2};
}

std::vector<GameLineHeader::Caption> GameLineHeader::captions() const {
    const QFontMetrics fm(font());
    const int rowHeight = fm.height();
    const int offset = line_->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    std::vector<Caption> out;
    // A caption over the fields first..last, in the lower row or, with `upper`, the row above.
    const auto put = [&](const QString& text, const QWidget* first, const QWidget* last, Qt::Alignment align,
                         bool upper = false) {
        const int left = offset + first->geometry().left();
        const int right = offset + last->geometry().right();
        QRect r(left, upper ? 0 : rowHeight, right - left + 1, rowHeight);
        const int need = fm.horizontalAdvance(text);
        if (need > r.width()) {
            // Wider than its fields: it spreads evenly on both sides, or to the right.
            const int extra = need - r.width();
            r.adjust(align & Qt::AlignHCenter ? -extra / 2 : 0, 0,
                     align & Qt::AlignHCenter ? extra - extra / 2 : extra, 0);
        }
        out.push_back({text, r, align});
    };
    const Qt::Alignment centre = Qt::AlignHCenter;
    put(QStringLiteral("Nr."), line_->LNr, line_->LNr, Qt::AlignRight);
    put(QStringLiteral("Heim"), line_->eTeam1, line_->eTeam1, Qt::AlignLeft);
    put(QStringLiteral("Gast"), line_->eTeam2, line_->eTeam2, Qt::AlignLeft);
    put(QStringLiteral("Liga"), line_->Combo1, line_->Combo1, Qt::AlignLeft);
    put(QStringLiteral("Tag"), line_->LWTag, line_->LWTag, centre);
    put(QStringLiteral("Anstoß"), line_->eZeit, line_->eZeit, centre);
    put(QStringLiteral("Tendenz %"), line_->eProz[0], line_->eProz[2], centre, true);
    const char* signs[] = {"1", "0", "2"};
    for (std::size_t k = 0; k < 3; ++k)
        put(QString::fromLatin1(signs[k]), line_->eProz[k], line_->eProz[k], centre);
    put(QStringLiteral("Grad"), line_->eTend[0], line_->eTend[2], centre);
    put(QStringLiteral("Rang"), line_->eRang[0], line_->eRang[2], centre);
    put(QStringLiteral("Tore"), line_->eTor1, line_->eTor2, centre);
    put(QStringLiteral("E"), line_->cbErs, line_->cbErs, centre);
    put(QStringLiteral("Erg."), line_->eErg, line_->eErg, centre);
    return out;
}

void GameLineHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    for (const Caption& c : captions()) p.drawText(c.rect, c.align | Qt::AlignVCenter, c.text);
}

bool GameLineHeader::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) update();
    return QWidget::eventFilter(watched, event);
}

}  // namespace velmora::gui
