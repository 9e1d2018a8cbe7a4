#pragma once

#include "data/config/ImageSaveFormat.h"
#include "features/blocks/results/SetImageFormatDelegate.h"
#include "features/blocks/results/BulkSaveActionDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QPointer>

namespace ornivel {

class Button;
class GestureRecognizer;
class Label;

// The choice of what to save (the selected image, the collection on show, or every collection)
// and of the image format. Saving every collection needs more than one.
class BulkSaveActionViewController : public ViewController, public SetImageFormatDelegate {
    Q_OBJECT
public:
    BulkSaveActionViewController();

    WeakDelegate<BulkSaveActionDelegate> delegate;
    // Set by the presenter before the sheet loads.
    int collectionCount = 0;

    // The outlets; these load the view.
    Button* downloadImageButton();
    Button* downloadCollectionButton();
    Button* downloadAllButton();
    QWidget* selectImageFormatDropdown();
    Label* imageFormatLabel();

    virtual void setupViews();
    // "PNG" or "JPG" for those formats; any other format, or none, keeps the label as it is.
    virtual void updateImageFormatLabel();
    // A tap on the format control opens the picker; one from any other view, or from none, is
    // only logged.
    virtual void didTapOption(const GestureRecognizer* sender);
    // The format picker (storyboard "Help", "SetImageFormatViewController") as a medium sheet; it
    // answers this sheet, its presenter. Nothing happens while it is not registered.
    virtual void showImageFormatPicker();
    // The format picker's answer: the format now stored.
    void didUpdateImageFormat(std::optional<ImageSaveFormat> format) override;

    // The actions: each goes away first, then tells the delegate.
    virtual void singleAction();
    virtual void collectionAction();
    virtual void allAction();
    virtual void didTapCancelButton();

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void showFormat(std::optional<ImageSaveFormat> format);
    void finish(void (BulkSaveActionDelegate::*choice)());

    QPointer<Button> m_downloadImageButton;
    QPointer<Button> m_downloadCollectionButton;
    QPointer<Button> m_downloadAllButton;
    QPointer<Button> m_cancelButton;
    QPointer<QWidget> m_selectImageFormatDropdown;
    QPointer<Label> m_imageFormatLabel;
};

} // namespace ornivel
