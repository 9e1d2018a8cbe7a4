#pragma once

#include "data/storage/ResultFilesStore.h"

namespace ornivel {

// The result-image files: one folder in the documents directory.
class LocalFilesPersistenceProtocol : public ResultFilesStore {};

} // namespace ornivel
