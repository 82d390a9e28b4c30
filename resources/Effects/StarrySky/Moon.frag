#version 330

uniform vec3 ambient;
uniform float power;
uniform float intensity;
// The direction the sun's light travels.
uniform vec3 lightDir;

in vec3 surfaceNormal;

out vec4 fragColour;

void main()
{
    float lit = pow(max(dot(normalize(surfaceNormal), -lightDir), 0.0), power) * intensity;
    fragColour = vec4(ambient + vec3(lit), 1.0);
}
