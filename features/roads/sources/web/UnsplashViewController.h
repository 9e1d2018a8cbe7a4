#pragma once

#include "features/roads/sources/web/UnsplashSourceViewModel.h"
#include "features/roads/sources/web/WebSourceViewController.h"

#include <memory>

namespace ornivel {

// The stock-photo tab: searches, pages on as the grid's end comes into view, retries the page
// that failed.
class UnsplashViewController : public WebSourceViewController {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QLatin1String(OnlineAssetSource::kUnsplashIdentifier);

    // The view model is made on first use from the shared container unless one is given.
    explicit UnsplashViewController(std::unique_ptr<UnsplashSourceViewModel> viewModel = {});
    ~UnsplashViewController() override;

    UnsplashSourceViewModel& viewModel();
    qint64 unsplashPage() const { return page(); }


protected:
    WebSourceViewModel& baseViewModel() override { return viewModel(); }
    int itemCount() override;
    QString thumbnailAddress(int row) override;
    QString pictureAddress(int row) override;
    QString remixEvent() const override { return QStringLiteral("Unsplash"); }
    QString inPaintEvent() const override { return QStringLiteral("Inpainting_Unsplash"); }
    void bindResults(std::vector<AnyCancellable>& cancellables) override;
    bool searchPage(const QString& text, qint64 page) override;
    void clearResults() override;

private:
    const UnsplashResults* resultAt(int row);

    std::unique_ptr<UnsplashSourceViewModel> m_viewModel;
    std::optional<UnsplashResponse> m_shown;
};

} // namespace ornivel
