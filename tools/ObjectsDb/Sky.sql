-- Stars and planets lie on the sky sphere, not on the globe: elevation 0.
INSERT INTO objects (id, typeID, size, latitude, longitude, elevation, customProp) VALUES
  (20, 6, 1, -16.7, 101.3, 0, 48915),
  (21, 6, 1, 38.8, 279.2, 0, 172167),
  (30, 7, 0.5, 0, 0, 0, 0),
  (31, 7, 0.5, 0, 0, 0, 0);
INSERT INTO objectLabels (objectID, lang, label) VALUES
  (20, 'en', 'Sirius'), (20, 'de', 'Sirius'),
  (21, 'en', 'Vega'), (21, 'de', 'Wega'),
  (30, 'en', 'Mars'), (30, 'de', 'Mars'),
  (31, 'en', 'Venus'), (31, 'de', 'Venus');
INSERT INTO labelProps (objectID, name, noCaption, flip, secondRange) VALUES
  (20, 'STAR_HD_48915', 0, 0, 0), (21, 'STAR_HD_172167', 0, 0, 0),
  (30, 'PLANET_Mars', 0, 0, 0), (31, 'PLANET_Venus', 0, 0, 0);
INSERT INTO constellationImages (objectID, image) VALUES (21, 'lyra.png');
