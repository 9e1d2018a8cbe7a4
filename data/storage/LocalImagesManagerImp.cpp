#include "data/storage/LocalImagesManagerImp.h"

namespace ornivel {

LocalImagesManagerImp::LocalImagesManagerImp(std::shared_ptr<SaveImageUseCase> saveImageUseCase,
                                             std::shared_ptr<RetrieveImageUseCase> retrieveImageUseCase,
                                             std::shared_ptr<RetrieveImagesUseCase> retrieveImagesUseCase,
                                             std::shared_ptr<RandromIdGenerator> randomIdGenerator,
                                             std::shared_ptr<DeleteAllImagesUseCase> deleteImagesUseCase,
                                             std::shared_ptr<DeleteImagesUseCase> deleteNamedImagesUseCase)
    : saveImageUseCase(std::move(saveImageUseCase)),
      retrieveImageUseCase(std::move(retrieveImageUseCase)),
      retrieveImagesUseCase(std::move(retrieveImagesUseCase)),
      randomIdGenerator(std::move(randomIdGenerator)),
      deleteImagesUseCase(std::move(deleteImagesUseCase)),
      deleteNamedImagesUseCase(std::move(deleteNamedImagesUseCase))
{
}

std::optional<QString> LocalImagesManagerImp::saveImage(const Image& image)
{
    const QByteArray png = image.pngData();
    if (png.isEmpty()) return std::nullopt;
    const QString name = randomIdGenerator->generate() + QStringLiteral(".png");
    if (!saveImageUseCase->execute({png, name})) return std::nullopt;
    return name;
}

std::optional<Image> LocalImagesManagerImp::retrieveImage(const QString& fileName)
{
    const std::optional<QByteArray> data = retrieveImageUseCase->execute({fileName});
    if (!data) return std::nullopt;
    Image image = Image::fromData(*data);
    if (image.isNull()) return std::nullopt;
    return image;
}

QList<Image> LocalImagesManagerImp::retrieveImages(const QStringList& fileNames)
{
    QList<Image> images;
    for (const QByteArray& data : retrieveImagesUseCase->execute({fileNames}).value_or(QList<QByteArray>())) {
        Image image = Image::fromData(data);
        if (!image.isNull()) images << image;
    }
    return images;
}

bool LocalImagesManagerImp::deleteAllImages() { return deleteImagesUseCase->execute(NoParams{}); }

bool LocalImagesManagerImp::deleteImages(const QStringList& fileNames)
{
    return deleteNamedImagesUseCase->execute({fileNames});
}

} // namespace ornivel
