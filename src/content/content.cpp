// Authored content lands here.
