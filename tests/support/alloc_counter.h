// Counts heap allocations made through operator new in this test program.
#pragma once

long AllocationCount();
