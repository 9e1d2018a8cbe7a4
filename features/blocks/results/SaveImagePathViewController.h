#pragma once

#include "features/blocks/results/SaveImagePathDelegate.h"
#include "platform/core/Image.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QList>
#include <QPointer>

namespace ornivel {

class Button;
class TextField;

// Asks for the album folder of a bulk save. Its check box makes the typed folder the default and
// stops the question ("askWhenDownloading" false, "defaultSaveImagePath" the folder).
class SaveImagePathViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr int kMaximumFolderLength = 100;

    SaveImagePathViewController();

    WeakDelegate<SaveImagePathDelegate> delegate;
    QList<Image> images;

    // The outlets; these load the view.
    TextField* folderNameTextField();
    Button* checkboxButton();
    Button* downloadButton();
    Button* cancelButton();

    virtual void setupViews();
    // Flips the box and stores what it means.
    virtual void checkBoxAction();
    // Goes away, then hands the typed name and the images to the delegate.
    virtual void downloadButtonAction();
    virtual void didTapCancelButton();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void traitCollectionDidChange(const std::optional<TraitCollection>& previous) override;

private:
    void applyCheckboxImages();
    // With the box checked, the folder typed so far becomes the stored default.
    void storeDefaultFolder();
    void setEditingBorder(bool editing);

    QPointer<TextField> m_folderNameTextField;
    QPointer<Button> m_checkboxButton;
    QPointer<Button> m_downloadButton;
    QPointer<Button> m_cancelButton;
};

} // namespace ornivel
