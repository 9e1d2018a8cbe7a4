#pragma once

#include "data/network/OrnivelError.h"
#include "platform/http/HttpError.h"

#include <variant>

namespace ornivel {

// A failure of the transport: an OrnivelError (noData, custom with a reply text) or the HTTP
// client's own error (no connection, time-out, cancellation, invalid URL, refused status).
class NetworkError {
public:
    NetworkError(OrnivelError error) : m_error(std::move(error)) {}
    NetworkError(HttpError error) : m_error(std::move(error)) {}

    const OrnivelError* ornivelError() const { return std::get_if<OrnivelError>(&m_error); }
    const HttpError* httpError() const { return std::get_if<HttpError>(&m_error); }

    QString description() const;

    bool operator==(const NetworkError&) const = default;

private:
    std::variant<OrnivelError, HttpError> m_error;
};

} // namespace ornivel
