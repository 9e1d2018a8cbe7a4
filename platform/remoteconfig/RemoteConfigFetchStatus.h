#pragma once

namespace ornivel {

// The outcome of the last fetch of the remote-configuration client.
enum class RemoteConfigFetchStatus {
    noFetchYet,
    success,   // the server answered with a document, or the fetched copy was recent enough
    failure,   // no usable answer: no address, no connection, a non-2xx status, not a JSON object
};

} // namespace ornivel
