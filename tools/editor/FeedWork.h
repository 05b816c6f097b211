#pragma once

#include "route/core/GtfsImport.h"

#include <functional>

class QWidget;

// Runs a reading of a feed on a thread of its own while a progress dialog,
// modal to `owner`, names the file being read and offers to cancel: a large
// feed takes seconds and the editor's window must keep painting.
namespace FeedWork {

// Runs `work` and returns once it ended (finished, failed or cancelled).
void run(QWidget* owner, const std::function<void(const GtfsImport::Control&)>& work);

} // namespace FeedWork
