#pragma once
// Playing the program's sounds. Silence where the machine has no audio device.

#include <QString>
#include <memory>

class QSoundEffect;

namespace velmora::gui {

class Sounds {
  public:
    virtual ~Sounds() = default;
    virtual void alert() = 0;
};

class QtSounds final : public Sounds {
  public:
    explicit QtSounds(QString folder);
    ~QtSounds() override;
    void alert() override;

  private:
    QString folder_;
    std::unique_ptr<QSoundEffect> effect_;  // kept alive while it plays
};

class CountingSounds final : public Sounds {
  public:
    void alert() override { ++alerts; }
    int alerts = 0;
};

}  // namespace velmora::gui
