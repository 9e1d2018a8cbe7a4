#pragma once

#include <QIODevice>
#include <QPointer>

namespace ornivel {

// A request body that can be sent only once. Qt sends a request again by itself when its
// connection closes before the first byte of a reply; for a body that cannot be rewound it
// ends the request with ContentReSendError instead, so a form reaches the service at most
// once per call. Reads pass through to the source, which must outlive this device.
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(QIODevice* source, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    bool seek(qint64) override { return false; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QPointer<QIODevice> m_source;
};

} // namespace ornivel
