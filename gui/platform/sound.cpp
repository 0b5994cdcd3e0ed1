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
    play(QStringLiteral("alert.wav"), alertWav(), effect_);
}

void QtSounds::goal() {
    play(QStringLiteral("goal.wav"), goalWav(), goalEffect_);
}

void QtSounds::play(const QString& fileName, const Bytes& wav, std::unique_ptr<QSoundEffect>& effect) {
    const QString file = folder_ + QLatin1Char('/') + fileName;
    // Every sound goes with a change on screen. When its file cannot be written the sound stays
    // silent, as on a machine without audio device: an error box would interrupt for a sound.
    if (!QFileInfo::exists(file) && !saveFile(file.toStdString(), wav)) return;
    if (!effect) effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(file));
    effect->play();
}

}  // namespace velmora::gui
