#include "data/network/ErrorCodeTable.h"
#include "data/network/OrnivelError.h"

#include <gtest/gtest.h>

using ornivel::errorCodeTable;
using ornivel::errorCodeTableEntry;
using ornivel::OrnivelError;

TEST(OrnivelError, DescriptionsAreTheFixedTextsOrTheCustomText)
{
    const std::pair<OrnivelError, QString> cases[] = {
        {OrnivelError::custom("The service is busy"), "The service is busy"},
        {OrnivelError::noData(), "Data not received"},
        {OrnivelError::unauthorized(), "Unauthorized action"},
        {OrnivelError::photoLibraryAccessFailure(),
         "Please give Photo Library access in settings in order to save photos."},
        {OrnivelError::InternetNotAvailable(), "InternetNotAvailable"},
        {OrnivelError::ResponseError(), "ResponseError"},
        {OrnivelError::NSFW(), "NSFW"},
        {OrnivelError::faceNotFound(), "No face found in the photo."},
    };
    for (const auto& [error, text] : cases) EXPECT_EQ(error.errorDescription(), text);
}

TEST(OrnivelError, EqualityComparesTheCaseAndTheCustomText)
{
    EXPECT_EQ(OrnivelError::custom("a"), OrnivelError::custom("a"));
    EXPECT_NE(OrnivelError::custom("a"), OrnivelError::custom("A"));
    EXPECT_EQ(OrnivelError::NSFW(), OrnivelError::NSFW());
    EXPECT_NE(OrnivelError::NSFW(), OrnivelError::faceNotFound());
    // Same description, different case.
    EXPECT_NE(OrnivelError::custom("Data not received"), OrnivelError::noData());
    EXPECT_NE(OrnivelError::custom(""), OrnivelError::noData());
}

TEST(ErrorCodeTable, HoldsTheEighteenCodesWithTheirExactTexts)
{
    struct Group {
        QList<int> codes;
        QString title;
        QString message; // after "<code> Error code. "
    };
    const Group groups[] = {
        {{1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007},
         "Access Denied",
         "Invalid credentials or unauthorised access. Make sure to use the official app version and check your "
         "permissions."},
        {{1100, 1101},
         "Technical Glitch",
         QString::fromUtf8("Apologies, we\xE2\x80\x99re facing a momentary technical issue. We\xE2\x80\x99re actively "
                           "fixing it.")},
        {{1200, 1201, 1202, 1203, 1204, 1205, 1206},
         "Processing Error",
         "Apologies for the inconvenience. Please check your internet connection."},
        {{1300},
         "Oops, Unexpected Issue!",
         QString::fromUtf8("Something didn\xE2\x80\x99t go as planned. Our team\xE2\x80\x99s on the case to fix it.")},
    };
    QStringList expectedCodes;
    for (const Group& group : groups) {
        for (int number : group.codes) {
            const QString code = QString::number(number);
            expectedCodes << code;
            EXPECT_EQ(errorCodeTableEntry(code, "title"), group.title) << code.toStdString();
            EXPECT_EQ(errorCodeTableEntry(code, "message"), code + " Error code. " + group.message)
                << code.toStdString();
            EXPECT_EQ(errorCodeTable().value(code).keys(), (QStringList{"message", "title"}));
        }
    }
    EXPECT_EQ(errorCodeTable().keys(), expectedCodes);
}

TEST(ErrorCodeTable, UnknownCodesAndKeysGiveNoText)
{
    EXPECT_EQ(errorCodeTableEntry("1008", "title"), std::nullopt);
    EXPECT_EQ(errorCodeTableEntry("999", "message"), std::nullopt);
    EXPECT_EQ(errorCodeTableEntry("", "title"), std::nullopt);
    EXPECT_EQ(errorCodeTableEntry("1201", "Title"), std::nullopt);
    EXPECT_EQ(errorCodeTableEntry("1201", "code"), std::nullopt);
}
