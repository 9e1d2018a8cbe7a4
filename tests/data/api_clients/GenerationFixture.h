#pragma once

#include "data/api/ArtGenerationApiImpl.h"
#include "data/api/ArtGenerationRepositoryImpl.h"
#include "data/network/NetworkManagerImpl.h"
#include "platform/core/Image.h"
#include "platform/http/HttpSession.h"
#include "platform/net/Reachability.h"
#include "tests/data/api_clients/Captured.h"
#include "tools/standin/StandinServer.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace ornivel::test {

// The generation chain over a transport of its own, pointed at a stand-in on a loopback port,
// with the machine counted as online.
class GenerationServiceTest : public ::testing::Test {
public:
    // The text parts of a form, by name.
    static QMap<QString, QString> textParts(const standin::Record& record)
    {
        QMap<QString, QString> fields;
        for (const auto& part : record.parts)
            if (!part.isFile()) fields.insert(part.name, part.text());
        return fields;
    }

    static QStringList fileNames(const standin::Record& record)
    {
        QStringList names;
        for (const auto& part : record.parts)
            if (part.isFile()) names << part.name;
        return names;
    }

    static bool isUuidJpegName(const QString& fileName)
    {
        static const QRegularExpression uuid(
            QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.jpg$"));
        return uuid.match(fileName).hasMatch();
    }

    // A picture of the given pixel size, a colour gradient so that encoders keep its content.
    static Image picture(int width, int height, double scale = 1.0)
    {
        QImage bitmap(width, height, QImage::Format_RGB32);
        QPainter painter(&bitmap);
        QLinearGradient gradient(0, 0, width, height);
        gradient.setColorAt(0, Qt::darkBlue);
        gradient.setColorAt(1, Qt::yellow);
        painter.fillRect(bitmap.rect(), gradient);
        painter.end();
        return Image(bitmap, scale);
    }

protected:
    static inline const QString token = QStringLiteral("s3rviceT0ken");

    void SetUp() override
    {
        Reachability::setTestOverride(true);
        ASSERT_TRUE(server.start());
        manager = std::make_shared<NetworkManagerImpl>(
            session, NetworkManagerConfig{server.generationBaseUrl(), server.feedbackBaseUrl(), token});
        api = std::make_shared<ArtGenerationApiImpl>(manager);
        repository = std::make_shared<ArtGenerationRepositoryImpl>(api);
    }

    void TearDown() override { Reachability::setTestOverride(std::nullopt); }

    // The one request the stand-in received.
    standin::Record onlyRecord()
    {
        const auto records = server.records();
        EXPECT_EQ(records.size(), 1);
        return records.isEmpty() ? standin::Record{} : records.first();
    }

    // A refusal: completed before the call returned, with that error, and nothing went out.
    template <typename R>
    void expectRefused(const Captured<R>& captured, const OrnivelError& error, const std::string& label = {})
    {
        EXPECT_EQ(captured.calls, 1) << label;
        ASSERT_TRUE(captured.result.has_value()) << label;
        ASSERT_TRUE(captured.result->isFailure()) << label;
        EXPECT_EQ(captured.result->error(), error)
            << label << ": " << captured.result->error().errorDescription().toStdString();
        EXPECT_EQ(session->runningCount(), 0) << label;
        EXPECT_TRUE(server.records().isEmpty()) << label;
    }

protected:
    standin::StandinServer server;
    std::shared_ptr<HttpSession> session = std::make_shared<HttpSession>();
    std::shared_ptr<NetworkManagerImpl> manager;
    std::shared_ptr<ArtGenerationApiImpl> api;
    std::shared_ptr<ArtGenerationRepositoryImpl> repository;
};

} // namespace ornivel::test
