/*
 * Builds the answer to a request from its path, method and form parts. answer() compares the path
 * with the service prefixes and passes what follows the prefix to generation(), asset() or
 * WebServiceReplies; generation() then chooses the picture routine. Uploaded pictures are decoded
 * to a QImage, changed by PictureMaker and encoded again by Reply::png. Bad input ends in a plain
 * text reply with an error status, and a null QImage is the sign for a picture that is missing or
 * unreadable.
 */
#include "tools/standin/DefaultReplies.h"

#include "tools/standin/AssetFolder.h"
#include "tools/standin/BatchArchive.h"
#include "tools/standin/PictureMaker.h"
#include "tools/standin/ServiceLayout.h"
#include "tools/standin/WebServiceReplies.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QSet>

namespace ornivel::standin {

namespace {

// Edits and generations that can carry an uploaded picture are answered at its size when the
// form gives no aspect ratio, but never larger than this.
constexpr int maxDrawnSide = 2048;

Reply notFound(const Record& request)
{
    return Reply::text(QStringLiteral("No such endpoint: %1 %2").arg(request.method, request.path), 404);
}

Reply methodNotAllowed(const char* allowed)
{
    Reply reply = Reply::text(QStringLiteral("Method not allowed"), 405);
    reply.headers.insert("Allow", allowed);
    return reply;
}

bool isPost(const Record& request)
{
    return request.method == QLatin1String("POST");
}

// httplib also routes HEAD requests to its Get handlers, so both methods arrive here and count as
// reads.
bool isRead(const Record& request)
{
    return request.method == QLatin1String("GET") || request.method == QLatin1String("HEAD");
}

// A file part under the preferred name wins; otherwise the first file in form order is taken,
// whatever its name. The pointer leads into request.parts, so it lives no longer than the request.
const Part* firstFilePart(const Record& request, const QString& preferred)
{
    if (const Part* p = request.part(preferred); p && p->isFile()) return p;
    for (const Part& p : request.parts) {
        if (p.isFile()) return &p;
    }
    return nullptr;
}

QImage decoded(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the picture's metadata, so that a photo taken sideways is
    // worked on upright.
    reader.setAutoTransform(true);
    return reader.read();
}

// Asks the reader for the size alone instead of decoding the pixels; the size is invalid when the
// bytes are no readable picture.
QSize sizeOf(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    return QImageReader(&buffer).size();
}

QString toneName(const QImage& picture)
{
    // Smooth scaling to a single pixel gives roughly the average colour of the whole picture.
    const QColor average = picture.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
    // With little saturation the hue says nothing useful, so brightness decides; this also keeps
    // colours without a hue out of the table below.
    if (average.hsvSaturation() < 40) return average.value() < 90 ? QStringLiteral("dark") : QStringLiteral("grey");
    static const char* const names[] = {"red", "orange", "yellow", "green", "cyan", "blue", "purple", "pink"};
    static const int upper[] = {15, 45, 70, 165, 195, 255, 290, 345};
    const int hue = average.hsvHue();
    // The first upper bound above the hue names it: hue 200 passes 15, 45, 70, 165 and 195 and
    // stops at 255, which is "blue". Hues from 345 on pass every bound and wrap round to red.
    for (int i = 0; i < 8; ++i) {
        if (hue < upper[i]) return QLatin1String(names[i]);
    }
    return QStringLiteral("red");
}

// One safe file name per entry: the last path component, its extension replaced, never twice.
QString replyEntryName(const QString& uploadedName, QSet<QString>& taken)
{
    // "trip/cat.old.jpg" becomes "cat.old": the folder goes, and only the last extension is cut
    // off.
    QString base = QFileInfo(uploadedName.section(QLatin1Char('/'), -1)).completeBaseName();
    base.remove(QLatin1Char('\\'));
    // Covers names that leave nothing usable, such as ".png" or a path that ends in a slash.
    if (base.isEmpty() || base.startsWith(QLatin1Char('.'))) base = QStringLiteral("picture");
    QString name = base + QStringLiteral(".png");
    // cat.jpg and cat.png in one archive become cat.png and cat_2.png. This holds only while the
    // same set is passed for all entries of an archive.
    for (int n = 2; taken.contains(name); ++n) name = QStringLiteral("%1_%2.png").arg(base).arg(n);
    taken.insert(name);
    return name;
}

} // namespace

const QByteArray& DefaultReplies::feedbackAcknowledgement()
{
    static const QByteArray body = QByteArray::fromHex("fffe01");
    return body;
}

Reply DefaultReplies::answer(const Record& request, const ServiceState& state)
{
    const QString& path = request.path;
    const QString generation = QLatin1String(layout::generationPrefix);
    // The slash in the test keeps a path like "/v10/x" out. The endpoint keeps its leading slash:
    // "/v1/ornivel/ios/upscale" is passed on as "/ornivel/ios/upscale".
    if (path.startsWith(generation + QLatin1Char('/'))) return DefaultReplies::generation(request, path.mid(generation.size()));

    if (path == QLatin1String(layout::feedbackPrefix) + QStringLiteral("/feedback")) {
        if (!isPost(request)) return methodNotAllowed("POST");
        Reply reply;
        reply.body = feedbackAcknowledgement();
        return reply;
    }
    if (path == QLatin1String(layout::remoteConfigPath)) {
        if (!isRead(request)) return methodNotAllowed("GET, HEAD");
        // An empty setting is answered as an empty object, so that the body is still valid JSON.
        return Reply::json(state.remoteConfig.isEmpty() ? QByteArray("{}") : state.remoteConfig);
    }
    if (path.startsWith(QLatin1String(layout::assetsPrefix))) return asset(request, state);

    // Gives the path after the prefix with its leading slash, or nothing when no slash follows the
    // prefix; "/web-search" alone therefore ends at notFound().
    const auto under = [&path](const char* prefix) -> std::optional<QString> {
        const QString p = QLatin1String(prefix);
        if (!path.startsWith(p + QLatin1Char('/'))) return std::nullopt;
        return path.mid(p.size());
    };
    if (const auto endpoint = under(layout::artCommunityPrefix)) return WebServiceReplies::artCommunity(request, *endpoint);
    if (const auto endpoint = under(layout::stockPhotoPrefix)) return WebServiceReplies::stockPhotos(request, *endpoint);
    if (const auto endpoint = under(layout::webSearchPrefix)) return WebServiceReplies::webSearch(request, *endpoint);
    // This prefix already ends in a slash, so the remainder has none in front:
    // "/web-pictures/a.png" passes on "a.png".
    if (path.startsWith(QLatin1String(layout::webPicturesPrefix)))
        return WebServiceReplies::picture(request, path.mid(QLatin1String(layout::webPicturesPrefix).size()));
    return notFound(request);
}

Reply DefaultReplies::generation(const Record& request, const QString& endpoint)
{
    static const QSet<QString> drawn = {
        QStringLiteral("/ornivel/ios/generations"),         QStringLiteral("/ornivel/ios/generations/guided"),
        QStringLiteral("/ornivel/ios/generations/variations"), QStringLiteral("/ornivel/ios/edits/remix"),
        QStringLiteral("/ornivel/ios/edits/inpaint"),       QStringLiteral("/ornivel/ios/edits/face_swap"),
        QStringLiteral("/ornivel/instruct/ios"),
    };
    const bool known = drawn.contains(endpoint) || endpoint == QLatin1String("/ornivel/ios/upscale")
                       || endpoint == QLatin1String("/maintenance/facefix/v1")
                       || endpoint == QLatin1String("/ornivel/ios/generations/image");
    // The endpoint is checked before the method, so an unknown endpoint gives 404 for any method
    // and a known one gives 405 for anything but POST.
    if (!known) return notFound(request);
    if (!isPost(request)) return methodNotAllowed("POST");

    if (drawn.contains(endpoint)) return drawnPicture(request);
    if (endpoint == QLatin1String("/ornivel/ios/upscale")) return upscale(request);
    if (endpoint == QLatin1String("/maintenance/facefix/v1")) return faceFix(request);
    // Only the generations/image endpoint is left here. An endpoint added to the known ones needs
    // its own branch above, or it lands in this one.
    return promptFromPicture(request);
}

Reply DefaultReplies::drawnPicture(const Record& request)
{
    // The size comes from the aspect ratio, then from the uploaded picture, then from the default
    // square. A 4000 x 3000 upload without a ratio is answered at 2048 x 1536.
    QSize size = PictureMaker::sizeForAspectRatio(request.field(QStringLiteral("aspect_ratio")));
    if (!size.isValid()) {
        const Part* upload = firstFilePart(request, QStringLiteral("image"));
        const QSize uploaded = upload ? sizeOf(upload->body) : QSize();
        if (uploaded.isValid() && !uploaded.isEmpty()) size = PictureMaker::fitted(uploaded, maxDrawnSide);
    }
    if (!size.isValid()) size = QSize(PictureMaker::squareSide, PictureMaker::squareSide);
    // Without a numeric seed the prompt decides, so the same prompt at the same size is drawn the
    // same way again.
    const quint64 seed = PictureMaker::seedFrom(request.field(QStringLiteral("seed")), request.field(QStringLiteral("prompt")));
    return Reply::png(PictureMaker::drawn(size, seed));
}

Reply DefaultReplies::upscale(const Record& request)
{
    // The archive is looked for first, so a form that carries both an archive and a single picture
    // is handled as a batch.
    if (const Part* archive = request.part(QStringLiteral("images_zip"))) return batchUpscale(*archive);
    const Part* upload = request.part(QStringLiteral("image"));
    const QImage picture = upload ? decoded(upload->body) : QImage();
    if (picture.isNull()) return Reply::text(QStringLiteral("The picture could not be read."), 400);
    return Reply::png(PictureMaker::enlarged(picture));
}

Reply DefaultReplies::batchUpscale(const Part& archive)
{
    const auto entries = BatchArchive::read(archive.body);
    if (!entries) return Reply::text(QStringLiteral("The archive could not be read."), 400);
    QList<BatchArchive::Entry> results;
    QSet<QString> taken;
    for (const BatchArchive::Entry& entry : *entries) {
        const QImage picture = decoded(entry.data);
        // Skipped entries never reach replyEntryName(), so they use up no name.
        if (picture.isNull()) continue;  // the service upscales pictures and skips anything else
        Reply png = Reply::png(PictureMaker::enlarged(picture));
        results.append({replyEntryName(entry.name, taken), png.body});
    }
    // An archive that opens but yields no picture is the client's error, hence 400; failing to
    // pack finished results is the server's, hence 500.
    if (results.isEmpty()) return Reply::text(QStringLiteral("The archive holds no pictures."), 400);
    const auto zip = BatchArchive::write(results);
    if (!zip) return Reply::text(QStringLiteral("The results could not be packed."), 500);
    Reply reply;
    reply.body = *zip;
    reply.contentType = "application/zip";
    return reply;
}

Reply DefaultReplies::faceFix(const Record& request)
{
    const Part* upload = request.part(QStringLiteral("image"));
    const QImage picture = upload ? decoded(upload->body) : QImage();
    if (picture.isNull()) return Reply::text(QStringLiteral("The picture could not be read."), 400);
    return Reply::png(PictureMaker::retouched(picture));
}

Reply DefaultReplies::promptFromPicture(const Record& request)
{
    const Part* upload = request.part(QStringLiteral("image"));
    const QImage picture = upload ? decoded(upload->body) : QImage();
    if (picture.isNull()) return Reply::text(QStringLiteral("The picture could not be read."), 400);
    // An 800 x 600 picture that is blue on average gives "a wide landscape in blue tones, ...".
    const QString shape = picture.width() > picture.height()   ? QStringLiteral("wide landscape")
                          : picture.width() < picture.height() ? QStringLiteral("tall portrait")
                                                               : QStringLiteral("square composition");
    return Reply::text(QStringLiteral("a %1 in %2 tones, soft natural light, highly detailed")
                           .arg(shape, toneName(picture)));
}

Reply DefaultReplies::asset(const Record& request, const ServiceState& state)
{
    if (!isRead(request)) return methodNotAllowed("GET, HEAD");
    // The folder is taken from the state handed in with this request, so a changed folder applies
    // without a restart.
    const AssetFolder folder(state.assetsDir);
    const AssetFolder::Result found = folder.find(request.path.mid(QLatin1String(layout::assetsPrefix).size()));
    if (found.lookup == AssetFolder::Lookup::Refused) return Reply::text(QStringLiteral("Refused"), 403);
    if (found.lookup == AssetFolder::Lookup::Missing) return notFound(request);
    QFile file(found.filePath);
    // A file that was found but cannot be opened is reported like a missing one.
    if (!file.open(QIODevice::ReadOnly)) return notFound(request);
    Reply reply;
    reply.body = file.readAll();
    reply.contentType = QMimeDatabase().mimeTypeForFile(found.filePath).name().toUtf8();
    return reply;
}

} // namespace ornivel::standin
