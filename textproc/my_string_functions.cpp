// The routines live in the topic sources (my_string_functions_<topic>.cpp).
#include "textproc/my_string_functions.h"
