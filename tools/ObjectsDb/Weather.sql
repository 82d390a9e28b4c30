-- The weather feed's ids (geoNames) of the cities the weather layer shows.
INSERT INTO weatherIDs (objectID, geoNamesID) VALUES (12, 3372783), (13, 2950159);
