// Placeholder window front end.
