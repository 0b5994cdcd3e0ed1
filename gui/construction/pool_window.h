#pragma once
// The pool window: one pool slot as text, saved as a text file or as a tip file, copied to the
// clipboard or handed to the quote check.

#include "gui/platform/tool_window.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QToolButton;

namespace velmora::gui {

class PoolMemo;

class TFPool : public ToolWindow {
    Q_OBJECT
  public:
    static constexpr const char* kName = "TFPool";
    int helpContext() const override { return 1031; }
    explicit TFPool(Context& context);

    // Fills the memo from pool slot `slot` with the chosen separator, in one go.
    void PoolZeigen(int slot);

    void BZeigClick();            // "Trenner anwenden"
    void separatorChosen();       // shows the pool again with the separator chosen in RG1
    void saveAsTextClick();       // "Als Textdatei speichern..."
    void BSaveClick();            // "Als Spielschein speichern..."
    void copyToClipboardClick();  // "Tippreihen in Zwischenablage"
    void recountClick();          // counts the rows the memo holds now
    void quoteCheckClick();       // "Reihen auf Quoten- Faktor checken"

    int separatorIndex() const;
    void setSeparatorIndex(int index);
    int shownSlot() const;  // the pool number BZeig carries

  protected:
    void readSettings() override;
    void writeSettings() override;
    void showEvent(QShowEvent* event) override;

  private:
    std::string memoText() const;
    void setCount(std::size_t count);

    PoolMemo* mPool_;
    QLabel* lAnzahl_;
    QLabel* lDatei_;
    QButtonGroup* separators_;
    QPushButton* bZeig_;
    QToolButton* bQuoteCheck_;
};

}  // namespace velmora::gui
