// Plain string routines shared by every tool: each topic has its own header, included here.
#pragma once

#include "textproc/my_string_functions_brackets.h"
#include "textproc/my_string_functions_case.h"
#include "textproc/my_string_functions_chartests.h"
#include "textproc/my_string_functions_cleaning.h"
#include "textproc/my_string_functions_codepages.h"
#include "textproc/my_string_functions_extent.h"
#include "textproc/my_string_functions_filenames.h"
#include "textproc/my_string_functions_lists.h"
#include "textproc/my_string_functions_numbers.h"
#include "textproc/my_string_functions_readable.h"
#include "textproc/my_string_functions_replacing.h"
#include "textproc/my_string_functions_settings.h"
#include "textproc/my_string_functions_splitting.h"
