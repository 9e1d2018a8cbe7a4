#pragma once

#include "features/roads/sources/web/DevianArtSourceViewModel.h"
#include "features/roads/sources/web/WebSourceViewController.h"

#include <memory>

namespace ornivel {

// The "Browse Art" tab: art-community results by tag, page after page, with tag suggestions
// from the fourth typed character.
class DevianArtViewController : public WebSourceViewController {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QLatin1String(OnlineAssetSource::kDevianArtIdentifier);

    explicit DevianArtViewController(std::unique_ptr<DevianArtSourceViewModel> viewModel = {});
    ~DevianArtViewController() override;

    DevianArtSourceViewModel& viewModel();
    qint64 devianArtPage() const { return page(); }

    void searchTextDidChange(const QString& text) override;

protected:
    WebSourceViewModel& baseViewModel() override { return viewModel(); }
    int itemCount() override;
    QString thumbnailAddress(int row) override;
    QString pictureAddress(int row) override;
    QString remixEvent() const override { return QStringLiteral("Browse_art"); }
    QString inPaintEvent() const override { return QStringLiteral("Inpainting_Browse_Art"); }
    void bindResults(std::vector<AnyCancellable>& cancellables) override;
    bool searchPage(const QString& text, qint64 page) override;
    void clearResults() override;

private:
    const DevianResults* resultAt(int row);

    std::unique_ptr<DevianArtSourceViewModel> m_viewModel;
    // The reply the grid shows, held so that a row points into it.
    std::optional<DevianArtResponse> m_shown;
};

} // namespace ornivel
