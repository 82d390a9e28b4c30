#version 330

uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec4 lightDirection;
// (globe radius, height scale, 0, 0): heights above the globe are scaled.
uniform vec4 heightParameters;
// (r, g, b, strength) of the shade on the globe's night side.
uniform vec4 v4ShadeColor;
// Half the width of a border band, along the band's side vector (normal).
uniform float mesh_width;

in vec4 vertex;
in vec3 normal;

out vec4 shade;

void main()
{
    vec3 position = vertex.xyz + normal * mesh_width;
    float distanceFromCentre = length(position);
    if (distanceFromCentre > 0.0)
        position *= ((distanceFromCentre - heightParameters.x) * heightParameters.y + heightParameters.x) /
                    distanceFromCentre;
    vec3 up = normalize((world * vec4(position, 1.0)).xyz);
    float night = clamp(-dot(up, normalize(lightDirection.xyz)), 0.0, 1.0);
    shade = vec4(v4ShadeColor.rgb, v4ShadeColor.a * night);
    gl_Position = worldViewProj * vec4(position, 1.0);
}
