/*
 * Turns each generation call into one multipart upload and maps the reply to a picture, a prompt
 * or an error. The picture operations differ only in endpoint, record, header rule and file parts;
 * they meet in sendRecord, which checks the record, picks the header and hands the reply to
 * imageReplyMapping. The photo-to-prompt call goes to the transport directly and uses
 * textReplyMapping. The reply callbacks hold the completion and not this object, so a late reply
 * does not need the client to be alive.
 */
#include "data/api/ArtGenerationApiImpl.h"

#include "data/records/ModelVersionRequest.h"
#include "platform/core/Json.h"

#include <QUuid>

namespace ornivel {

namespace {
const QString jpegType = QStringLiteral("image/jpeg");

QString styleIdText(const json::Value& parameters)
{
    const auto field = parameters.find("style_id");
    if (field == parameters.end()) return {};
    return json::textForm(*field).value_or(QString());
}

// A prompt is text a person could have typed: not longer than the prompt box takes in
// practice, with no control characters but tabs and line ends (an image's bytes that happen to
// be UTF-8 are none). Its length is counted in characters: an emoji is one, not the two UTF-16
// units it takes.
bool isPromptText(const QString& text)
{
    constexpr qsizetype longest = ArtGenerationApiImpl::maximumPromptLength;
    // A character takes at most two UTF-16 units, so a text of more than 8000 units cannot fit in
    // 4000 characters and is refused without being walked. 4000 emoji are exactly 8000 units and
    // go on to the count below.
    if (text.trimmed().isEmpty() || text.size() > 2 * longest) return false;
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Only the second half of a surrogate pair goes uncounted: a letter and an emoji are three
        // units and count two, while a low surrogate with no partner counts as one.
        if (!(c.isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())) ++characters;
        // These three are control characters too, so they have to be let through before the
        // category test.
        if (c == u'\t' || c == u'\n' || c == u'\r') continue;
        // Decoders put the replacement character where bytes were not valid, so one is enough to
        // refuse the text.
        if (c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter) return false;
    }
    return characters <= longest;
}
} // namespace

ArtGenerationApiImpl::ArtGenerationApiImpl(std::shared_ptr<NetworkManagerProtocol> networkManagerRepo)
    : networkManagerRepo(std::move(networkManagerRepo))
{
}

void ArtGenerationApiImpl::generateImageUsingRemix(const IRSingleRequest& request, const QByteArray& image,
                                                   ImageCompletion completion)
{
    sendRecord(ApiEndpoint::remix, request.toJson(), StyleIdHeader::fromRecord, {jpegFilePart("image", image)},
               std::move(completion));
}

void ArtGenerationApiImpl::generateImageUsingInpaint(const IPSingleRequest& request, const QByteArray& image,
                                                     const QByteArray& mask, ImageCompletion completion)
{
    // The record has no "style_id", so its header is always empty.
    sendRecord(ApiEndpoint::inpaint, request.toJson(), StyleIdHeader::fromRecord,
               {jpegFilePart("image", image), jpegFilePart("mask", mask)}, std::move(completion));
}

void ArtGenerationApiImpl::generateVariation(const VariateApiParameters& request, const QByteArray& image,
                                             ImageCompletion completion)
{
    sendRecord(ApiEndpoint::variations, request.toJson(), StyleIdHeader::none, {jpegFilePart("image", image)},
               std::move(completion));
}

void ArtGenerationApiImpl::generateImageUsingUnclip(const UnclipRequest& request, const QByteArray& image,
                                                    ImageCompletion completion)
{
    sendRecord(ApiEndpoint::guided, request.toJson(), StyleIdHeader::always1, {jpegFilePart("image", image)},
               std::move(completion));
}

void ArtGenerationApiImpl::generateImageFromPrompt(const ArtRequest& request, ImageCompletion completion)
{
    sendRecord(ApiEndpoint::generations, request.toJson(), StyleIdHeader::fromRecord, {}, std::move(completion));
}

void ArtGenerationApiImpl::generatePromptUsingImage(const QByteArray& image, PromptCompletion completion)
{
    // The answer is text, which sendRecord would try to decode as a picture, so this call passes
    // it by.
    networkManagerRepo->uploadMultipart(false, ApiEndpoint::generationsImage, std::nullopt, ModelVersionRequest().toJson(),
                                        QList<FileMultipartParam>{jpegFilePart("image", image)},
                                        [completion = std::move(completion)](NetworkResult reply) {
                                            completion(textReplyMapping(reply));
                                        });
}

void ArtGenerationApiImpl::generateFaceSwapArt(const QByteArray& faceSwapImage, const QByteArray& initImage,
                                               ImageCompletion completion)
{
    // Both pictures are plain byte arrays, so the compiler will not notice them swapped: only the
    // part names tell the service which is which.
    sendRecord(ApiEndpoint::faceSwap, ModelVersionRequest().toJson(), StyleIdHeader::none,
               {jpegFilePart("face_swap_image", faceSwapImage), jpegFilePart("init_image", initImage)},
               std::move(completion));
}

void ArtGenerationApiImpl::sendRecord(ApiEndpoint endpoint, const json::Value& record, StyleIdHeader header,
                                      QList<FileMultipartParam> files, ImageCompletion completion)
{
    const auto parameters = requestFormFields(record);
    if (!parameters) {
        // The completion runs before this call returns, so a caller must be ready for its answer
        // at once.
        completion(ImageResult::failure(OrnivelError::ResponseError()));
        return;
    }
    // Left unset, it means no extra headers; that differs from fromRecord without a style, which
    // passes Style-Id with an empty value.
    std::optional<NetworkHeaders> headers;
    if (header == StyleIdHeader::fromRecord) headers = NetworkHeaders{{"Style-Id", styleIdText(*parameters)}};
    if (header == StyleIdHeader::always1) headers = NetworkHeaders{{"Style-Id", "1"}};
    networkManagerRepo->uploadMultipart(false, endpoint, headers, *parameters, files,
                                        [completion = std::move(completion)](NetworkResult reply) {
                                            completion(imageReplyMapping(reply));
                                        });
}

std::optional<json::Value> ArtGenerationApiImpl::requestFormFields(const json::Value& record)
{
    // The converted fields serve only as the test; the record itself is returned, since the
    // transport is given the JSON value.
    if (!json::toFormFields(record)) return std::nullopt;
    return record;
}

FileMultipartParam ArtGenerationApiImpl::jpegFilePart(const QString& parameterName, const QByteArray& data)
{
    // Upper case is applied before the suffix is joined on, so the extension stays in lower case.
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(".jpg");
    return FileMultipartParam{parameterName, data, jpegType, name};
}

ImageResult ArtGenerationApiImpl::imageReplyMapping(const NetworkResult& reply)
{
    if (reply.isFailure()) {
        if (const OrnivelError* error = reply.error().ornivelError()) return ImageResult::failure(*error);
        return ImageResult::failure(OrnivelError::ResponseError());
    }
    Image image = Image::fromData(reply.value());
    if (image.isNull()) return ImageResult::failure(OrnivelError::ResponseError());
    return ImageResult::success(std::move(image));
}

PromptResult ArtGenerationApiImpl::textReplyMapping(const NetworkResult& reply)
{
    // Bytes that are not text are no prompt.
    if (reply.isSuccess()) return PromptResult::failure(OrnivelError::ResponseError());
    const NetworkError& failure = reply.error();
    const OrnivelError* error = failure.ornivelError();
    if (!error) return PromptResult::failure(OrnivelError::ResponseError());
    // All three conditions must hold for a prompt: "a red barn" with no refused status goes on to
    // the text check, while {"error": "busy"}, or any text with a refused status, falls through
    // and is returned below as the custom error it came as.
    if (error->is(OrnivelError::Case::custom) && !failure.refusedStatus() && !json::objectFromText(error->customText())) {
        if (!isPromptText(error->customText())) return PromptResult::failure(OrnivelError::ResponseError());
        return PromptResult::success(error->customText());
    }
    return PromptResult::failure(*error);
}

} // namespace ornivel
