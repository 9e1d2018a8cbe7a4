/*
 * Pins down how catalogue records are read from JSON and written back: the exact keys, the values
 * that make a decode fail and the message they give, and what is written for fields that were not
 * set. The decoding tests work on literal texts, and the messages are compared word for word, path
 * included, so a change of wording in the decoder shows up here.
 */
#include "data/records/AspectRatioData.h"
#include "data/records/Model.h"
#include "data/records/Style.h"
#include "platform/core/Json.h"

#include <gtest/gtest.h>

using namespace ornivel;

// The model, style and aspect-ratio catalogues as remote configuration delivers them.
namespace {

// An empty string stands for success, so one comparison covers both outcomes. Every instantiation
// has the same signature, which lets the case table mix record types.
template <typename T>
QString failureOf(const QByteArray& text)
{
    const auto result = json::decode<QList<T>>(text);
    return result.isFailure() ? result.error().toString() : QString();
}

} // namespace

TEST(CatalogueRecords, EveryModelKeyLandsInItsOwnField)
{
    // The two ids differ and the flags alternate between true and false, so a key that landed in a
    // neighbouring field would be noticed. The unknown key holds an array and must not fail the
    // decode.
    const auto models = json::decode<QList<Model>>(R"([{
        "id": 3, "model_id": 44, "name": "Realist", "thumb": "models/realist.webp",
        "hdr_toggle": true, "steps_slider": false, "unclip": true, "variateEnabled": false,
        "isPopular": true, "loadingtimer": 45, "unknown_key_of_a_later_version": [1, 2]
    }])");
    ASSERT_TRUE(models.isSuccess()) << models.error().toString().toStdString();
    const Model& m = models.value().first();
    EXPECT_EQ(m.id, 3);
    EXPECT_EQ(m.model_id, 44);
    EXPECT_EQ(m.name, "Realist");
    EXPECT_EQ(m.thumb, "models/realist.webp");
    EXPECT_EQ(m.isHdrEnabled, true);
    EXPECT_EQ(m.isStepsSliderEnabled, false);
    EXPECT_EQ(m.isUnclipEnabled, true);
    EXPECT_EQ(m.variateEnabled, false);
    EXPECT_EQ(m.isPopular, true);
    EXPECT_EQ(m.loadingTimer, 45);
    // A round trip: the record is encoded, decoded and compared as JSON, which would catch a key
    // written under another name than the one it is read by.
    EXPECT_EQ(json::decode<QList<Model>>(json::encode(models.value()).value()).value().first().toJson(), m.toJson());

    // Keys spelled as the fields are, or with other capitals, are not the catalogue's keys.
    const Model guessed = json::decode<Model>(
        R"({"isHdrEnabled": true, "isStepsSliderEnabled": true, "isUnclipEnabled": true, "loadingTimer": 9, "ID": 1})").value();
    // An empty object means that none of the five keys filled a field. It also shows that a model
    // decodes without any of its keys, id included.
    EXPECT_EQ(guessed.toJson(), json::Value::object());

    const Style s = json::decode<Style>(R"({"id": 0, "style_id": 9, "style_name": "None", "style_thumb": "s.png",
        "init_prompt": ", ink", "init_neg_prompt": ", blur", "isPopular": false, "extra": {}})").value();
    EXPECT_EQ(s.id, 0);
    EXPECT_EQ(s.style_id, 9);
    EXPECT_EQ(s.style_name, "None");
    EXPECT_EQ(s.style_thumb, "s.png");
    EXPECT_EQ(s.init_prompt, ", ink");
    EXPECT_EQ(s.init_neg_prompt, ", blur");
    EXPECT_EQ(s.isPopular, false);
}

TEST(CatalogueRecords, OneEntryOfTheWrongTypeFailsTheWholeList)
{
    struct Case {
        const char* name;
        std::function<QString(const QByteArray&)> failure;
        QByteArray text;
        QString expected; // empty: the list decodes
    };
    // The paths count from 0, so "[1].hdr_toggle" is the second entry, and the valid first entry
    // does not save the list. Values are not converted: 1.5 is not rounded to an id and "45" is
    // not read as a number. A model may lack its id, a style may not.
    const Case cases[] = {
        {"model flag as text", failureOf<Model>, R"([{"id": 1}, {"id": 2, "hdr_toggle": "yes"}])",
         "[1].hdr_toggle: expected a truth value, found a text"},
        {"model id as a fraction", failureOf<Model>, R"([{"id": 1.5}])", "[0].id: expected an integer, found a fraction"},
        {"model timer as text", failureOf<Model>, R"([{"loadingtimer": "45"}])",
         "[0].loadingtimer: expected an integer, found a text"},
        {"model nulls read as absent", failureOf<Model>, R"([{"id": null, "name": null, "unclip": null}])", {}},
        {"style without id", failureOf<Style>, R"([{"id": 0}, {"style_name": "Ink"}])", "[1].id: missing"},
        {"style id as text", failureOf<Style>, R"([{"id": "3"}])", "[0].id: expected an integer, found a text"},
        {"style prompt as a number", failureOf<Style>, R"([{"id": 3, "init_prompt": 7}])",
         "[0].init_prompt: expected a text, found an integer"},
        {"ratio only", failureOf<AspectRatioData>, R"([{"ratio": "4:3"}])", {}},
        {"ratio as a number", failureOf<AspectRatioData>, R"([{"ratio": "4:3"}, {"ratio": 1.33}])",
         "[1].ratio: expected a text, found a fraction"},
        {"width as text", failureOf<AspectRatioData>, R"([{"width": "4"}])", "[0].width: expected an integer, found a text"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.failure(c.text).toStdString(), c.expected.toStdString()) << c.name;
}

TEST(CatalogueRecords, EncodingLeavesAbsentFieldsOutButAlwaysWritesTheStyleId)
{
    AspectRatioData ratio;
    ratio.ratio = QStringLiteral("16:9");
    ratio.width = 16;
    // Compared as text, so key order and spacing count as well.
    EXPECT_EQ(json::encode(ratio).value(), R"({"ratio":"16:9","width":16})");
    // The id of a style is written even at its default of 0. Decoding a style without id fails, so
    // leaving it out would produce text that cannot be read back.
    EXPECT_EQ(json::encode(Style()).value(), R"({"id":0})");
    EXPECT_EQ(json::encode(Model()).value(), "{}");
}
