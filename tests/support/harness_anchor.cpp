// Keeps the game harness library non-empty before its helpers exist.
