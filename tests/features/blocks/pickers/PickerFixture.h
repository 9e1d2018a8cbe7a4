#pragma once

#include "app/di/Resolver.h"
#include "data/records/FeatureType.h"
#include "features/blocks/pickers/ModelSelectionDelegate.h"
#include "features/blocks/pickers/StyleSelectionDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "tests/data/api_clients/FakeReaders.h"
#include "tests/data/config/ConfigFixture.h"
#include "tests/support/KitScope.h"
#include "ui/home/HomeViewModel.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace ornivel::test {

// A screen that opens the pickers and writes down what they tell it, and whether a picker was
// still on screen at that moment.
class PickerHost : public ViewController, public ModelSelectionDelegate, public StyleSelectionDelegate {
public:
    QStringList events;

    void didSelectModel(const Model& model) override
    {
        events << QStringLiteral("model %1%2").arg(model.id.value_or(-1)).arg(presentedViewController() ? " (open)" : "");
    }
    void removeUnclipImage() override
    {
        events << QStringLiteral("remove reference%1").arg(presentedViewController() ? " (open)" : "");
    }
    void didSelectStyle(const Style& style) override
    {
        events << QStringLiteral("style %1%2").arg(style.id).arg(presentedViewController() ? " (open)" : "");
    }
};

// The catalogues of both features served as remote configuration by the stand-in, which also
// plays the asset host with a few thumbnails; the readers of the fetched configuration are the
// ones the pickers read. Favourites go to the database of the fixture's folder.
class PickerFixture : public ConfigFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Presents the picker from the host, as the input screens do.
    void present(const std::shared_ptr<ViewController>& picker);

    std::unique_ptr<KitScope> scope;
    std::shared_ptr<PickerHost> host;

private:
    std::unique_ptr<Container> m_container;
    std::shared_ptr<HomeViewModel> m_home;
    std::unique_ptr<InstalledReaders> m_readers;
    Settings m_previousSettings;
};

} // namespace ornivel::test
