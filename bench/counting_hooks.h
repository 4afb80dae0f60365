#pragma once

// Counts what the game does behind its own back during a frame: every heap
// allocation (malloc and its kin, which every operator new goes through) and
// every file opened (open, openat, fopen in all their forms), by whatever
// code, the game's or SDL's. Only the thread that called CountThisThread is
// counted: the audio threads allocate as they like.
//
// The hooks replace the C library's functions in this program only; they
// forward to the C library at once.
struct ResourceCounts {
    long Allocations = 0;
    long FileOpens = 0;
};

void CountThisThread();
ResourceCounts CountsSoFar();
