#pragma once

#include "data/api/ArtGenerationApiProtocol.h"
#include "data/network/FileMultipartParam.h"
#include "data/network/NetworkManagerProtocol.h"
#include "platform/core/JsonFwd.h"

#include <memory>
#include <optional>

namespace ornivel {

// The generation client over the transport. Text fields come from the request record; every
// file part is "image/jpeg" under a fresh upper-case UUID + ".jpg" (the inpainting mask too,
// although its bytes are PNG). A record that cannot be encoded (a guidance or strength that is
// not finite) is refused with ResponseError before anything is sent.
//
// Headers: "Style-Id" carries the text of the record's "style_id" field, or the empty text, for
// remix, inpainting and text to image; "1" for guided generation; none otherwise.
class ArtGenerationApiImpl : public ArtGenerationApiProtocol {
public:
    explicit ArtGenerationApiImpl(std::shared_ptr<NetworkManagerProtocol> networkManagerRepo);

    void generateImageUsingRemix(const IRSingleRequest& request, const QByteArray& image,
                                 ImageCompletion completion) override;
    void generateImageUsingInpaint(const IPSingleRequest& request, const QByteArray& image, const QByteArray& mask,
                                   ImageCompletion completion) override;
    void generateVariation(const VariateApiParameters& request, const QByteArray& image,
                           ImageCompletion completion) override;
    void generateImageUsingUnclip(const UnclipRequest& request, const QByteArray& image,
                                  ImageCompletion completion) override;
    void generateImageFromPrompt(const ArtRequest& request, ImageCompletion completion) override;
    void generatePromptUsingImage(const QByteArray& image, PromptCompletion completion) override;
    void generateFaceSwapArt(const QByteArray& faceSwapImage, const QByteArray& initImage,
                             ImageCompletion completion) override;

    // The form parameters of an encoded record: its object, or none when it cannot travel as
    // text parts (not an object, or a number that is not finite).
    static std::optional<json::Value> requestFormFields(const json::Value& record);
    // One JPEG file part under a fresh name.
    static FileMultipartParam jpegFilePart(const QString& parameterName, const QByteArray& data);

    // Transport error from the reply -> that error; any other failure -> ResponseError; bytes ->
    // the decoded picture, or ResponseError when they are no picture.
    static ImageResult imageReplyMapping(const NetworkResult& reply);
    // The prompt generator answers with plain text, which the transport reports as a custom
    // error: from a 2xx reply such a text is the prompt, unless it is a JSON object (the
    // service's error form). A text from any other status stays the service's error. A text that
    // is no prompt (empty, longer than maximumPromptLength, with control characters), bytes that
    // are not text and other failures become ResponseError.
    static PromptResult textReplyMapping(const NetworkResult& reply);
    // Longest prompt taken from the generator, in characters (not UTF-16 units): the prompt box
    // sets no limit of its own, and a described picture takes a few hundred characters.
    static constexpr qsizetype maximumPromptLength = 4000;

    const std::shared_ptr<NetworkManagerProtocol> networkManagerRepo;

private:
    enum class StyleIdHeader { fromRecord, always1, none };

    void sendRecord(ApiEndpoint endpoint, const json::Value& record, StyleIdHeader header,
                    QList<FileMultipartParam> files, ImageCompletion completion);
};

} // namespace ornivel
