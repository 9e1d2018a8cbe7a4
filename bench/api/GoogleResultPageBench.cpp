// Reading the web image search's result page, each figure beside its reference:
//   BM_ReadPage/<bytes>      the page reader on a page of one JSON object per line (as the search
//                            service sends it), 64 KB to 1 MB  vs  BM_TextDocument/<bytes>: Qt's
//                            rich-text import of the same page (what the reader used before);
//   BM_ReadNestedPage/<n>    a page of n nested elements around the lines  vs  BM_TextDocumentNested
//                            (past 256 levels the elements are read as part of those around them);
//   BM_ReadMisnestedPage     1 MB of end tags that close nothing under 250 open elements, the
//                            parser's worst case;
//   BM_ReadHostilePage/<k>   1 MB pages of other shapes that make the parser work per tag, under
//                            250 open elements: 0 items that the next one closes, then their end
//                            tags; 1 repeated body tags; 2 one tag of endless attributes; 3 character
//                            references to nothing; the goal for all of these is under 100 ms a MB;
//   BM_ReadEntityPage/<k>    1 MB of character references among the lines: 0 "&#0;", 1 "&#65;", 2
//                            "&#x110000;", 3 "&amp;", 4 "&bogus;";
//   BM_ReadDeepPage          the 1 MB page of BM_ReadPage nested 16,000 deep; the goal for both,
//                            as for every shape, is under 50 ms a MB;
//   BM_ReadDenseTagPage/<k> 1 MB of tags as dense as they come: 0 "<p>", 1 "<p></p>", 2 "<p>x",
//                            3 "<br>", 4 "<b>x</b>", 5 "<div>x</div>", and with a number from 0 to 99
//                            that changes from one to the next: 6 "<p>7", 7 "7<br>", 8 "<b>7</b>";
//   BM_ParseLinesOnly/<bytes> the JSON parsing of the same lines alone: the floor of the work;
//   BM_ShapeAgainstItsLines/<k>/<MB>  every shape above (0 the plain page, 1-9 the dense tags
//                            0-8, 10 the references "&#65;") at 1 and 4 MB, timed in turn with a
//                            JSON parse of the page's own lines (what the reader finds in its
//                            text, each line handed to the JSON parser as the reader hands it):
//                            reader_ms and lines_ms are medians of the turns, ratio their ratio;
//                            mb_ms the same parse of the lines of the plain page (shape 0) of
//                            that size, a MB of JSON lines per MB, and ratio_mb the reader's to
//                            it (the goal: at most 2.5 to both on every shape). Only 0, 7 and 8 give lines
//                            of JSON: 1 and 2 give no text, 3, 4 and 6 lines the JSON parser
//                            turns down (it spends more on each than the reader), and 5, 9 and
//                            10 one long line it turns down at once, a reference of next to
//                            nothing that the ratio of those shapes only restates;
//   BM_ShapeInstructions/<k>/<MB>  the same pair once each, for bench/api/instruction-ratios,
//                            which counts their instructions under callgrind: a figure the load
//                            of the machine does not move.
#include "bench/support/PairedTiming.h"
#include "data/api/GoogleResultPage.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace ornivel;

namespace {

std::string rawLine(int n)
{
    const nlohmann::json object = {{"ou", "https://pictures.example.org/full/web-sky-" + std::to_string(n) + ".jpg?w=1200&h=800"},
                                   {"tu", "https://pictures.example.org/thumb/web-sky-" + std::to_string(n) + ".jpg"},
                                   {"ow", 1200}, {"oh", 800}, {"pt", "sky over the hills, number " + std::to_string(n)}};
    return object.dump();
}

QByteArray line(int n)
{
    return QString::fromStdString(rawLine(n)).toHtmlEscaped().toUtf8();
}

QByteArray page(qint64 bytes, int nesting = 0)
{
    QByteArray html = "<!doctype html><html><head><title>t</title></head><body>";
    html += QByteArray("<div>").repeated(nesting);
    html += "<div>)]}'</div>";
    for (int n = 0; html.size() < bytes; ++n) html += "<div>" + line(n) + "</div>\n";
    html += "<div>end</div>";
    html += QByteArray("</div>").repeated(nesting);
    return html + "</body></html>";
}

void BM_ReadPage(benchmark::State& state)
{
    const QByteArray html = page(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(GoogleResultPage::records(html));
    state.SetBytesProcessed(state.iterations() * html.size());
}

void BM_ReadNestedPage(benchmark::State& state)
{
    const QByteArray html = page(64 * 1024, int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(GoogleResultPage::records(html));
    state.SetBytesProcessed(state.iterations() * html.size());
}

QString textDocument(const QByteArray& html)
{
    QTextDocument document;
    document.setHtml(QString::fromUtf8(html));
    return document.toPlainText();
}

// The worst page for the parser: end tags that match no open element, each searched for through
// the whole nesting, which the reader bounds.
void BM_ReadMisnestedPage(benchmark::State& state)
{
    const QByteArray html = QByteArray("<div>").repeated(250) + QByteArray("</b>").repeated(int(state.range(0) / 4));
    for (auto _ : state) benchmark::DoNotOptimize(GoogleResultPage::records(html));
    state.SetBytesProcessed(state.iterations() * html.size());
}

QByteArray hostilePage(int shape, qint64 bytes)
{
    const QByteArray open = QByteArray("<div>").repeated(250);
    switch (shape) {
    case 0: return open + "<ul>" + QByteArray("<li>").repeated(int(bytes / 9)) + QByteArray("</li>").repeated(int(bytes / 9));
    case 1: return open + QByteArray("<body>").repeated(int(bytes / 6));
    case 2: return open + "<div " + QByteArray("a=1 ").repeated(int(bytes / 4)) + ">x</div>";
    default: return open + QByteArray("&#0;").repeated(int(bytes / 4));
    }
}

void BM_ReadHostilePage(benchmark::State& state)
{
    const QByteArray html = hostilePage(int(state.range(0)), 1 << 20);
    for (auto _ : state) benchmark::DoNotOptimize(GoogleResultPage::records(html));
    state.SetBytesProcessed(state.iterations() * html.size());
}

void BM_ReadEntityPage(benchmark::State& state)
{
    static const char* const references[] = {"&#0;", "&#65;", "&#x110000;", "&amp;", "&bogus;"};
    const QByteArray reference = references[state.range(0)];
    const QByteArray run = reference.repeated(int((1 << 20) / reference.size()));
    const QByteArray html = "<div>first</div><div>" + line(0) + "</div><div>" + run + "</div><div>" + line(1) + "</div><div>last</div>";
    for (auto _ : state) benchmark::DoNotOptimize(GoogleResultPage::records(html));
    state.SetBytesProcessed(state.iterations() * html.size());
}

void BM_ReadDeepPage(benchmark::State& state)
{
    const QByteArray html = page(1 << 20, 16000);
    for (auto _ : state) benchmark::DoNotOptimize(GoogleResultPage::records(html));
    state.SetBytesProcessed(state.iterations() * html.size());
}

// Whole units up to the size asked (at most one unit past it). Units 6 to 8 hold a number that
// changes from each to the next, so that no run of them repeats.
QByteArray denseTagPage(int shape, qint64 bytes = 1 << 20)
{
    static const char* const units[] = {"<p>", "<p></p>", "<p>x", "<br>", "<b>x</b>", "<div>x</div>", "<p>%1", "%1<br>", "<b>%1</b>"};
    const QString unit = QString::fromLatin1(units[shape]);
    QByteArray html;
    html.reserve(bytes + 16);
    for (int n = 0; html.size() < bytes; ++n) html += (unit.contains(QLatin1String("%1")) ? unit.arg(n % 100) : unit).toLatin1();
    return html;
}

// A page far from the size it stands for would make every figure of its row wrong (a page of
// twice the size doubles the reader's time against lines counted at the size asked).
bool builtAtItsSize(benchmark::State& state, const QByteArray& html, qint64 bytes)
{
    if (std::llabs(qint64(html.size()) - bytes) <= bytes / 100) return true;
    state.SkipWithError(("the page is " + std::to_string(html.size()) + " bytes for " + std::to_string(bytes)).c_str());
    return false;
}

void BM_ReadDenseTagPage(benchmark::State& state)
{
    const QByteArray html = denseTagPage(int(state.range(0)));
    if (!builtAtItsSize(state, html, 1 << 20)) return;
    for (auto _ : state) benchmark::DoNotOptimize(GoogleResultPage::records(html));
    state.SetBytesProcessed(state.iterations() * html.size());
}

void BM_TextDocument(benchmark::State& state)
{
    const QByteArray html = page(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(textDocument(html));
    state.SetBytesProcessed(state.iterations() * html.size());
}

void BM_TextDocumentNested(benchmark::State& state)
{
    const QByteArray html = page(64 * 1024, int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(textDocument(html));
    state.SetBytesProcessed(state.iterations() * html.size());
}

void BM_ParseLinesOnly(benchmark::State& state)
{
    std::vector<std::string> lines;
    for (qint64 size = 0; size < state.range(0); size += qint64(lines.back().size()) + 11) lines.push_back(rawLine(int(lines.size())));
    for (auto _ : state) {
        for (const std::string& l : lines) benchmark::DoNotOptimize(nlohmann::json::parse(l, nullptr, false));
    }
}

QByteArray shapedPage(int shape, int megabytes)
{
    const qint64 bytes = qint64(megabytes) << 20;
    if (shape == 0) return page(bytes);
    if (shape <= 9) return denseTagPage(shape - 1, bytes);
    const QByteArray unit = QByteArray("<div>first</div><div>") + QByteArray("&#65;").repeated(1 << 18) + "</div>";
    QByteArray html;
    html.reserve(bytes + unit.size());
    while (html.size() < bytes) html += unit;
    return html;
}

// The page's own lines, as the reader finds them in its text.
std::vector<std::string> linesOf(const QByteArray& html)
{
    const std::string text = GoogleResultPage::plainText(html).toStdString();
    std::vector<std::string> lines;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        lines.emplace_back(text, begin, end - begin);
        begin = end + 1;
    }
    return lines;
}

// One turn of each side, kept out of line so that an instruction count can tell them apart
// (instruction-ratios counts them under callgrind).
[[gnu::noinline]] void readerTurn(const QByteArray& html)
{
    benchmark::DoNotOptimize(GoogleResultPage::records(html));
}

[[gnu::noinline]] void linesTurn(const std::vector<std::string>& lines)
{
    for (const std::string& l : lines) benchmark::DoNotOptimize(nlohmann::json::parse(l, nullptr, false));
}

void BM_ShapeAgainstItsLines(benchmark::State& state)
{
    const QByteArray html = shapedPage(int(state.range(0)), int(state.range(1)));
    const QByteArray plainPage = shapedPage(0, int(state.range(1)));
    if (!builtAtItsSize(state, html, state.range(1) << 20) || !builtAtItsSize(state, plainPage, state.range(1) << 20)) return;
    const std::vector<std::string> lines = linesOf(html);
    const std::vector<std::string> jsonLines = linesOf(plainPage);
    std::vector<double> reader, plain, json;
    for (auto _ : state) {
        reader.push_back(bench::millisecondsOf([&] { readerTurn(html); }));
        plain.push_back(bench::millisecondsOf([&] { linesTurn(lines); }));
        json.push_back(bench::millisecondsOf([&] { linesTurn(jsonLines); }));
    }
    state.counters["reader_ms"] = bench::median(reader);
    state.counters["lines_ms"] = bench::median(plain);
    state.counters["mb_ms"] = bench::median(json);
    state.counters["ratio"] = bench::median(reader) / std::max(1e-6, bench::median(plain));
    state.counters["ratio_mb"] = bench::median(reader) / std::max(1e-6, bench::median(json));
}

// The same pair once each, for an instruction count; the page and its lines are made first and
// read once, so that neither side pays for what is made once per process.
void BM_ShapeInstructions(benchmark::State& state)
{
    const QByteArray html = shapedPage(int(state.range(0)), int(state.range(1)));
    if (!builtAtItsSize(state, html, state.range(1) << 20)) return;
    const std::vector<std::string> lines = linesOf(html);
    for (auto _ : state) {
        readerTurn(html);
        linesTurn(lines);
    }
}

} // namespace

BENCHMARK(BM_ShapeAgainstItsLines)->ArgsProduct({benchmark::CreateDenseRange(0, 10, 1), {1, 4}})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ShapeInstructions)->ArgsProduct({benchmark::CreateDenseRange(0, 10, 1), {1, 4}})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReadPage)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseLinesOnly)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextDocument)->Arg(64 << 10)->Arg(256 << 10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReadNestedPage)->Arg(200)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMisnestedPage)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadHostilePage)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEntityPage)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDeepPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDenseTagPage)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextDocumentNested)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
