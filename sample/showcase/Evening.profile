{ "bloom": { "intensity": 1.6, "threshold": 0.85, "scatter": 0.5 }, "vignette": { "intensity": 0.4 } }
