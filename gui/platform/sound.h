#pragma once
// Playing the program's sounds. Silence where the machine has no audio device.

#include <QString>
#include <memory>

#include "engine/format/binary.h"

class QSoundEffect;

namespace velmora::gui {

class Sounds {
  public:
    virtual ~Sounds() = default;
    virtual void alert() = 0;
    // A score changed in the live view; played without waiting.
    virtual void goal() = 0;
};

class QtSounds final : public Sounds {
  public:
    explicit QtSounds(QString folder);
    ~QtSounds() override;
    void alert() override;
    void goal() override;

  private:
    void play(const QString& fileName, const Bytes& wav, std::unique_ptr<QSoundEffect>& effect);
    QString folder_;
    std::unique_ptr<QSoundEffect> effect_;  // kept alive while it plays
    std::unique_ptr<QSoundEffect> goalEffect_;
};

class CountingSounds final : public Sounds {
  public:
    void alert() override { ++alerts; }
    void goal() override { ++goals; }
    int alerts = 0;
    int goals = 0;
};

}  // namespace velmora::gui
