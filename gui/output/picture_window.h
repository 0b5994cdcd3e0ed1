#pragma once
// The picture window: one captured picture, saved as JPEG or copied to the clipboard.

#include <QImage>
#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

#include "gui/platform/tool_window.h"

class QLabel;
class QSlider;
class QToolButton;
class QPushButton;

namespace velmora::gui {

class TFAbbild;

// Shared by all picture windows while the program runs: the running number and the save folder.
class PictureWindows {
  public:
    explicit PictureWindows(Context& ctx) : ctx_(ctx) {}
    ~PictureWindows();
    // Creates, fills and shows a new picture window. `qualityPanels` hides or shows the quality
    // panels when set.
    TFAbbild* open(const QImage& picture, const QString& title,
                   std::optional<bool> qualityPanels = std::nullopt);
    QString saveFolder;
    const std::vector<QPointer<TFAbbild>>& windows() const { return windows_; }

  private:
    Context& ctx_;
    int counter_ = 0;
    std::vector<QPointer<TFAbbild>> windows_;
};

class TFAbbild : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFAbbild";
    TFAbbild(Context& ctx, PictureWindows& shelf, int number);

    QString positionName() const override { return QStringLiteral("FAbbild"); }
    int helpContext() const override { return 1100; }

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    void setQualityPanelsVisible(bool visible);
    bool qualityPanelsVisible() const;
    int quality() const;

    // "Abbild speichern...": asks for a name and writes a progressive JPEG.
    void saveClick();
    void copyToClipboard();

  protected:
    void readSettings() override;

  private:
    PictureWindows& shelf_;
    QImage picture_;
    QLabel* image_;
    QWidget* pQual_;
    QWidget* pQual2_;
    QSlider* slider_;
};

// The file name a picture is written to: the chosen name with its extension replaced by ".jpg".
QString jpegFileName(const QString& chosen);

}  // namespace velmora::gui
