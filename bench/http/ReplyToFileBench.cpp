// A large reply through the HTTP session from a loopback server, at 64, 256 and 512 MiB:
//   BM_ReplyToFile/<MiB>    the body written to a file as it arrives  vs
//   BM_ReplyInMemory/<MiB>  the body kept in memory, as every other request does.
// Counters, in MiB above the memory in use before the request (the kernel's high-water mark, reset
// before each run): peak, the most in use at once; reply, the body's size.
#include "bench/support/PeakMemory.h"
#include "platform/http/HttpSession.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <thread>

using namespace ornivel;
using ornivel::bench::resetPeak;
using ornivel::bench::statusKiB;

namespace {

constexpr size_t MiB = 1024 * 1024;

// Serves /<MiB> as that many MiB of bytes, in 1 MiB chunks with a stated length.
struct Server {
    Server()
    {
        chunk.resize(MiB);
        for (size_t n = 0; n < MiB; ++n) chunk[n] = char((n * 2654435761u) >> 13);
        http.Get(R"(/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
            const size_t size = std::stoul(request.matches[1]) * MiB;
            response.set_content_provider(size, "application/zip", [this](size_t, size_t, httplib::DataSink& sink) {
                return sink.write(chunk.data(), chunk.size());
            });
        });
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server()
    {
        http.stop();
        thread.join();
    }

    std::string chunk;
    httplib::Server http;
    std::thread thread;
    int port = 0;
};

Server& server()
{
    static Server running;
    return running;
}

void run(benchmark::State& state, bool toFile)
{
    const qint64 mib = state.range(0);
    const QString url = QStringLiteral("http://127.0.0.1:%1/%2").arg(server().port).arg(mib);
    QTemporaryDir dir;
    HttpSession session;
    session.setMaxReplyBytes(qint64(2) << 30);
    HttpRequestOptions options;
    options.deadline = std::chrono::minutes(5);
    if (toFile) options.replyFile = dir.filePath(QStringLiteral("reply.zip"));
    qint64 peakKiB = 0;
    for (auto _ : state) {
        const qint64 start = resetPeak();
        QEventLoop loop;
        bool whole = false;
        session.download(url, options, [&](Result<HttpReply, HttpError> reply) {
            whole = reply.isSuccess()
                && (toFile ? reply.value().bodyFileSize : reply.value().body.size()) == mib * qint64(MiB);
            loop.quit();
        });
        loop.exec();
        peakKiB += statusKiB("VmHWM:") - start;
        if (!whole) state.SkipWithError("not whole");
        if (toFile) QFile::remove(options.replyFile);
    }
    const auto inMiB = [](double value) { return benchmark::Counter(value, benchmark::Counter::kAvgIterations); };
    state.counters["peak_MiB"] = inMiB(double(peakKiB) / 1024);
    state.counters["reply_MiB"] = inMiB(double(mib * qint64(state.iterations())));
}

void BM_ReplyToFile(benchmark::State& state) { run(state, true); }
void BM_ReplyInMemory(benchmark::State& state) { run(state, false); }

} // namespace

BENCHMARK(BM_ReplyToFile)->Arg(64)->Arg(256)->Arg(512)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReplyInMemory)->Arg(64)->Arg(256)->Arg(512)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
