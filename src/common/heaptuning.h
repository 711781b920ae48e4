#pragma once

// The process allocator as the program runs: set once at start, before the
// first window or report.
//
// glibc starts with a 128 KB mmap threshold and gives the top of the heap
// back to the kernel whenever more than 128 KB of it is free; it raises both
// only after it has freed a large mapped block. Until then every workbook
// sheet (its compressor takes and frees about a quarter megabyte) gives the
// memory back and faults it in again, each time with a TLB flush on every
// CPU the process ran on: a large export spent a third of its time there.
// Blocks up to 4 MB now come from the heap, and up to 8 MB of free heap top
// is kept. Elsewhere than glibc this does nothing.
namespace heaptuning {

void apply();

} // namespace heaptuning
