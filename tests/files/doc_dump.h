#pragma once
// The document dump is a shared fixture now; this name stays for old includes.
#include "fixtures/doc_dump.h"
