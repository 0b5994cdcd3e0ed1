#include "gui/shell/info_window.h"

#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/platform/heading.h"

namespace velmora::gui {

TFInfo::TFInfo(Context& context) : ToolWindow(context, QString::fromLatin1(kName)) {
    auto* caption = makeHeading(QStringLiteral("Programm-Info"), this);
    contentLayout()->addWidget(caption);
    auto* product =
        new QLabel(programTitle() + QStringLiteral("\nDie Werkbank für die 13er-Ergebniswette"), this);
    contentLayout()->addWidget(product);
    auto* address =
        new QLabel(QStringLiteral("Velmora Software\nAm Tippweg 13\n10117 Berlin\nDeutschland"), this);
    address->setObjectName(QStringLiteral("LAdresse"));
    contentLayout()->addWidget(address);
    mail_ = new QLabel(
        QStringLiteral("<a href=\"mail\">%1</a>").arg(QString::fromLatin1(kServiceMailAddress)), this);
    mail_->setObjectName(QStringLiteral("LMail"));
    mail_->setCursor(Qt::PointingHandCursor);
    connect(mail_, &QLabel::linkActivated, this, [this] { writeMail(); });
    contentLayout()->addWidget(mail_);
    contentLayout()->addStretch(1);
    setClientSize(400, 300);
}

void TFInfo::writeMail() {
    const QUrl url(QStringLiteral("mailto:%1?subject=Velmora").arg(QString::fromLatin1(kServiceMailAddress)));
    if (!ctx_.desktop.openUrl(url))
        ctx_.dialogs.info(
            QStringLiteral("Es ist kein E-Mail-Programm eingerichtet.\rBitte schreiben Sie an ") +
            QString::fromLatin1(kServiceMailAddress) + QStringLiteral("."));
}

}  // namespace velmora::gui
