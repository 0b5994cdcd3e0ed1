#pragma once
// The start window shown while the program initialises.

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace velmora::gui {

class StartWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFStart";
    explicit StartWindow(QWidget* parent = nullptr);

    // Initialisation is done (also after an error): "Weiter" becomes usable.
    void markInitialised();
    // Starts the one-shot timer that, after 2000 ms, hides the loading label and shows "Weiter".
    void startReadyTimer();
    bool initialised() const { return initialised_; }

    // Runs when "Weiter" is clicked, before the fade (the shell starts the main window's timer).
    std::function<void()> onContinue;
    // The window that fades in while this one fades out.
    QWidget* fadeTarget = nullptr;
    // Pause between the fade steps, in ms.
    int fadeStepMs = 3;

  private:
    void ready();
    void continueClicked();

    QLabel* loading_;
    QPushButton* continue_;
    QTimer* readyTimer_;
    bool initialised_ = false;
};

}  // namespace velmora::gui
