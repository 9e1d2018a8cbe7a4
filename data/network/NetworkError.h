#pragma once

#include "data/network/OrnivelError.h"
#include "platform/http/HttpError.h"

#include <optional>
#include <variant>

namespace ornivel {

// A failure of the transport: an OrnivelError (noData, custom with a reply text) or the HTTP
// client's own error (no connection, time-out, cancellation, invalid URL, refused status).
class NetworkError {
public:
    NetworkError(OrnivelError error) : m_error(std::move(error)) {}
    NetworkError(HttpError error) : m_error(std::move(error)) {}

    // The error of a reply whose status was not 2xx: its text is the service's error, never a
    // result, even where a 2xx text would be one (the photo-to-prompt text).
    static NetworkError refusedReply(OrnivelError error, int statusCode)
    {
        NetworkError refused(std::move(error));
        refused.m_refusedStatus = statusCode;
        return refused;
    }

    const OrnivelError* ornivelError() const { return std::get_if<OrnivelError>(&m_error); }
    const HttpError* httpError() const { return std::get_if<HttpError>(&m_error); }
    // The status of a refused reply that carried text; none for every other failure.
    std::optional<int> refusedStatus() const { return m_refusedStatus; }

    QString description() const;

    // Two failures are equal when they carry the same error; the refused status is a detail.
    bool operator==(const NetworkError& other) const { return m_error == other.m_error; }

private:
    std::variant<OrnivelError, HttpError> m_error;
    std::optional<int> m_refusedStatus;
};

} // namespace ornivel
