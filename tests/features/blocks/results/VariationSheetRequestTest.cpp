// From the variation settings sheet to the variations endpoint at the stand-in: the alteration
// value goes on the wire as its own shortest text, 0.701 untouched and a slider left there as 0.7.
#include "data/api/GenerateVariation.h"
#include "features/blocks/results/VariateButtonView.h"
#include "features/blocks/results/VariateSettingsViewController.h"
#include "features/blocks/results/VariationDetail.h"
#include "tests/data/api_clients/GenerationFixture.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include <QCoreApplication>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// A result screen that sends what the sheet hands over, as the text-to-image result does.
class SendingScreen : public ViewController, public VariateSettingsViewControllerDelegate {
public:
    std::function<void(const VariationData&)> send;
    void variateSettings(VariateSettingsViewController&, const VariationData& data) override { send(data); }
};

class VariationSheetRequestTest : public GenerationServiceTest {};

} // namespace

TEST_F(VariationSheetRequestTest, StrengthLeavesAsTheSheetsShortestFloatText)
{
    KitScope scope;
    auto screen = std::make_shared<SendingScreen>();
    scope.show(screen);
    GenerateVariation useCase(repository);
    Captured<ImageResult> captured;
    screen->send = [&](const VariationData& data) {
        VariationDetail detail;
        detail.image = picture(40, 30);
        detail.prompt = data.prompt;
        detail.negativePrompt = data.negativePrompt;
        detail.strength = data.alterationValue;
        useCase.execute(detail, captured.completion());
    };

    // A first-generation picture varied at once starts from 0.701.
    screen->send(VariationData{"a lighthouse at dusk", std::nullopt, 0.701f});
    ASSERT_TRUE(captured.wait());
    EXPECT_EQ(textParts(onlyRecord()).value("strength"), "0.701");

    // The same settings through the sheet, slider left alone: 0.7, never "0.699999988".
    server.clearRecords();
    captured = Captured<ImageResult>();
    auto sheet = VariateSettingsViewController::instantiate(VariationData{"a lighthouse at dusk", std::nullopt, 0.701f}, screen.get());
    screen->present(sheet, true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(KitDriver::tap(sheet->variateButtonView())) << KitDriver::failureReason().toStdString();
    scope.advance(1.0);
    ASSERT_TRUE(captured.wait());
    ASSERT_TRUE(captured.result->isSuccess());
    const auto record = onlyRecord();
    EXPECT_EQ(record.path, "/v1/ornivel/ios/generations/variations");
    EXPECT_EQ(textParts(record), (QMap<QString, QString>{{"style_id", "27"}, {"prompt", "a lighthouse at dusk"}, {"steps", "20"},
                                                         {"negative_prompt", ""}, {"cfg", "9.5"}, {"strength", "0.7"},
                                                         {"prompt_processed", "0"}}));
}
