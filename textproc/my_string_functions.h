// Plain string routines shared by every tool: each topic has its own header, included here.
#pragma once

#include "textproc/my_string_functions_case.h"
#include "textproc/my_string_functions_cleaning.h"
#include "textproc/my_string_functions_lists.h"
#include "textproc/my_string_functions_numbers.h"
#include "textproc/my_string_functions_readable.h"
#include "textproc/my_string_functions_stringlists.h"
#include "textproc/my_string_functions_tags.h"
#include "textproc/my_string_functions_words.h"
#include "textproc/my_string_functions_words_lists.h"
