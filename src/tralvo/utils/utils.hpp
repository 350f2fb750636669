#pragma once

// The utilities under one name: the logging functions (get_logger,
// setup_logging) and the folder functions (app_data_dir, default_export_dir,
// documents_app_dir, documents_dir, resource_path).

#include "tralvo/utils/logging_config.hpp"
#include "tralvo/utils/paths.hpp"
