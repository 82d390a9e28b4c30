-- The sun, the moon and the planets not listed with the stars: they lie on
-- the sky sphere (elevation 0) where the sky places them every frame.
INSERT INTO objects (id, typeID, size, latitude, longitude, elevation, customProp) VALUES
  (200, 6, 1, 0, 0, 0, 0),
  (201, 7, 0.5, 0, 0, 0, 0),
  (202, 7, 0.5, 0, 0, 0, 0),
  (203, 7, 0.5, 0, 0, 0, 0),
  (204, 7, 0.5, 0, 0, 0, 0),
  (205, 7, 0.5, 0, 0, 0, 0),
  (206, 7, 0.5, 0, 0, 0, 0),
  (207, 7, 0.5, 0, 0, 0, 0);
INSERT INTO objectLabels (objectID, lang, label) VALUES
  (200, 'en', 'Sun'), (200, 'de', 'Sonne'),
  (201, 'en', 'Moon'), (201, 'de', 'Mond'),
  (202, 'en', 'Mercury'), (202, 'de', 'Merkur'),
  (203, 'en', 'Jupiter'), (203, 'de', 'Jupiter'),
  (204, 'en', 'Saturn'), (204, 'de', 'Saturn'),
  (205, 'en', 'Uranus'), (205, 'de', 'Uranus'),
  (206, 'en', 'Neptune'), (206, 'de', 'Neptun'),
  (207, 'en', 'Pluto'), (207, 'de', 'Pluto');
INSERT INTO labelProps (objectID, name, noCaption, flip, secondRange) VALUES
  (200, 'STAR_Sun', 0, 0, 0), (201, 'PLANET_Moon', 0, 0, 0), (202, 'PLANET_Mercury', 0, 0, 0),
  (203, 'PLANET_Jupiter', 0, 0, 0), (204, 'PLANET_Saturn', 0, 0, 0), (205, 'PLANET_Uranus', 0, 0, 0),
  (206, 'PLANET_Neptune', 0, 0, 0), (207, 'PLANET_Pluto', 0, 0, 0);
