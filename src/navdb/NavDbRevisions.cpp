// Navigation-database library.
