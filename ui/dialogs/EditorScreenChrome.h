#pragma once

#include <functional>
#include <memory>

namespace ornivel {

class ViewController;

// The navigation bar of the picture editors (generative fill, outpaint): a clear, shown bar with
// the back control (no title) and the upload icon on the left, the download icon on the right.
// Each tap runs its closure; the icons are named "uploadImageItem" and "downloadItem".
void setupEditorNavigationBar(ViewController& screen, std::function<void()> back, std::function<void()> upload,
                              std::function<void()> download);

// The editors' prompt editor: in a navigation controller of its own, as a large sheet with its
// grabber and a corner radius of 20.
void presentPromptSheet(ViewController& from, const std::shared_ptr<ViewController>& editor);

} // namespace ornivel
