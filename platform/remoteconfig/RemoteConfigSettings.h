#pragma once

namespace ornivel {

// How the remote-configuration client fetches.
struct RemoteConfigSettings {
    // A fetch within this many seconds of the last successful one is answered from the fetched
    // copy without asking the server; 0 asks the server every time.
    double minimumFetchInterval = 12 * 60 * 60;
    // Seconds without a byte from the server before a fetch fails.
    double fetchTimeout = 60;

    bool operator==(const RemoteConfigSettings&) const = default;
};

} // namespace ornivel
