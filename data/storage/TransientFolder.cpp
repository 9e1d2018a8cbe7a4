/*
 * Removes the folder on destruction; an empty path removes nothing.
 */
#include "data/storage/TransientFolder.h"

#include "data/storage/Folder.h"

namespace ornivel {

TransientFolder::~TransientFolder()
{
    if (!m_path.isEmpty()) Folder::removeEntry(m_path);
}

} // namespace ornivel
