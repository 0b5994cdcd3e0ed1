#include "gui/platform/sound.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include "engine/format/wav.h"
#include "engine/io/file_io.h"

namespace velmora::gui {

QtSounds::QtSounds(QString folder) : folder_(std::move(folder)) {}
QtSounds::~QtSounds() = default;

void QtSounds::alert() {
    const QString file = folder_ + QStringLiteral("/alert.wav");
    // The alert goes with a notice on screen. When its file cannot be written the alert stays
    // silent, as on a machine without audio device: an error box would interrupt for a sound.
    if (!QFileInfo::exists(file) && !saveFile(file.toStdString(), alertWav())) return;
    if (!effect_) effect_ = std::make_unique<QSoundEffect>();
    effect_->setSource(QUrl::fromLocalFile(file));
    effect_->play();
}

}  // namespace velmora::gui
