/*
 * Declares the image search screen, which implements the hooks of WebSourceViewController by
 * reading from and calling a GoogleSourceViewModel that it owns.
 */
#pragma once

#include "features/roads/sources/web/GoogleSourceViewModel.h"
#include "features/roads/sources/web/WebSourceViewController.h"

#include <memory>

namespace ornivel {

// The web image search tab: one page of results per query.
class GoogleViewController : public WebSourceViewController {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QLatin1String(OnlineAssetSource::kGoogleIdentifier);

    // Without an argument the view model stays unmade until viewModel() is first called.
    explicit GoogleViewController(std::unique_ptr<GoogleSourceViewModel> viewModel = {});
    ~GoogleViewController() override;

    GoogleSourceViewModel& viewModel();


protected:
    // Goes through viewModel(), so a first call from the base builds it too.
    WebSourceViewModel& baseViewModel() override { return viewModel(); }
    int itemCount() override;
    QString thumbnailAddress(int row) override;
    QString pictureAddress(int row) override;
    QString remixEvent() const override { return QStringLiteral("Google"); }
    QString inPaintEvent() const override { return QStringLiteral("Inpainting_Google"); }
    void bindResults(std::vector<AnyCancellable>& cancellables) override;
    void startSearch(const QString& text) override;
    void repeatSearch() override;
    void clearResults() override;

private:
    // Returned by value, so it stays valid when the published list is replaced.
    std::optional<GoogleAsset> assetAt(int row);

    // May be null; reach it through viewModel(), which fills it.
    std::unique_ptr<GoogleSourceViewModel> m_viewModel;
};

} // namespace ornivel
